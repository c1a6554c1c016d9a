/*
 * Runs once at creation and passes the main texture of each child that has one to exportTexture.
 * Children with the same name write to the same file, so the last one stays.
 */
#include "game/paint/save_combined_textures.h"

#include "game/paint/texture_export.h"
#include "platform/render.h"

namespace skid {

void SaveCombinedTextures::awake() {
    for (Transform* child : transform().children()) {
        const auto* renderer = child->gameObject().getComponent<MeshRenderer>();
        const Material* material = renderer ? renderer->material(0) : nullptr;
        if (const auto texture = material ? material->mainTexture() : nullptr)
            exportTexture(*texture, kCombinedTexturesFolder, child->gameObject().name() + ".png");
    }
}

}  // namespace skid
