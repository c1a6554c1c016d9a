// The components a frame draws from, object by object in the world's order. Finding them
// takes a cast per component of every object, so the walk is made again only when the
// world's components change, not every frame.
#pragma once

#include <cstdint>
#include <vector>

namespace skid {
class BlobShadow;
class Camera;
class GameObject;
class Light;
class MeshFilter;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;
class World;
}  // namespace skid

namespace skid::gl {

struct IndexedObject {
    GameObject* object = nullptr;
    std::vector<Camera*> cameras;
    const Light* light = nullptr;  // the object's first light
    const RenderSettings* settings = nullptr;
    const ParticleEmitter* emitter = nullptr;
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;  // set only beside a renderer
    const BlobShadow* blob = nullptr;
};

class SceneIndex {
public:
    /// Every object with something to draw, light or look through; current for `world`.
    const std::vector<IndexedObject>& objects(const World& world);

private:
    std::vector<IndexedObject> objects_;
    const World* world_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace skid::gl
