// GPU copies of meshes and textures, made on first use and dropped when their source is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"
#include "platform/math.h"

namespace skid {
struct Mesh;
class Texture2D;
}  // namespace skid

namespace skid::gl {

struct GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    Vec3 localCentre;     // of the bounds, for distance culling and sorting
    float localRadius = 0;
    bool translucent = false;  // some vertex colour is see-through
};

/// Meshes are uploaded once, keyed by pointer: a mesh whose data changes needs a new Mesh.
class MeshCache {
public:
    explicit MeshCache(const Api& gl) : gl_(gl) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// Null for a mesh with nothing to draw or broken indices.
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
    /// Frees the GPU copies of meshes nobody holds any more.
    void collect();

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        GpuMesh gpu;
        bool drawable = false;
    };
    void release(Entry& entry);
    const Api& gl_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

/// Textures are uploaded once and again whenever their revision moves on.
class TextureCache {
public:
    explicit TextureCache(const Api& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A plain white texture stands in for a missing or empty one.
    GLuint get(const std::shared_ptr<Texture2D>& texture);
    void collect();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
    };
    const Api& gl_;
    GLuint white_ = 0;
    std::unordered_map<const Texture2D*, Entry> entries_;
};

}  // namespace skid::gl
