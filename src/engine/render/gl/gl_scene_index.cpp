/*
 * Caches the walk over the world's components, rebuilding the list when the world or its component
 * version differs from the last call. The pointers held are raw, so they rely on that version
 * changing whenever components come or go.
 */
#include "engine/render/gl/gl_scene_index.h"

#include "engine/core/world.h"
#include "platform/render.h"

namespace skid::gl {

const std::vector<IndexedObject>& SceneIndex::objects(const World& world) {
    if (world_ == &world && version_ == world.componentsVersion()) return objects_;
    world_ = &world;
    version_ = world.componentsVersion();
    objects_.clear();
    for (GameObject* go : world.objects()) {
        IndexedObject entry{go, go->getComponents<Camera>(), go->getComponent<Light>(), go->getComponent<RenderSettings>(),
                            go->getComponent<ParticleEmitter>(), go->getComponent<MeshRenderer>(), nullptr,
                            go->getComponent<BlobShadow>()};
        // A filter matters only beside a renderer, so other objects skip the lookup.
        if (entry.renderer) entry.filter = go->getComponent<MeshFilter>();
        if (entry.cameras.empty() && !entry.light && !entry.settings && !entry.emitter && !entry.renderer && !entry.blob) continue;
        objects_.push_back(std::move(entry));
    }
    return objects_;
}

}  // namespace skid::gl
