// GPU copies of meshes and textures, made on first use, made again when their source's
// revision moves on, and dropped when their source is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh_chunks.h"

#include "engine/render/gl/gl_api.h"
#include "platform/image.h"
#include "platform/mesh.h"

namespace skid {
class Texture2D;
}  // namespace skid

namespace skid::gl {

/// Puts `image` (rows from the top) into texture `id`, bottom row first as GL wants it.
void uploadImage(const Api& gl, GLuint id, const Image& image);

struct GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    Bounds localBounds;        // for culling and sorting
    bool translucent = false;  // some vertex colour is see-through
    // Pieces of a large opaque mesh, culled one by one; empty for meshes drawn whole.
    std::vector<render::MeshChunk> chunks;
};

/// Keyed by pointer; a mesh changed in place must bump its revision to be uploaded again.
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
    /// Meshes uploaded so far, first uploads and changes alike.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        std::uint64_t revision = 0;
        GpuMesh gpu;
        bool drawable = false;
    };
    void upload(Entry& entry, const Mesh& mesh);
    void release(Entry& entry);
    const Api& gl_;
    std::unordered_map<const Mesh*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

/// How a cache's textures are sampled beyond their edges.
enum class TextureWrap {
    Repeat,  // scene materials tile
    Clamp,   // UI sprites and glyph atlases: an edge never samples the opposite side
};

/// Textures are uploaded once and again whenever their revision moves on.
class TextureCache {
public:
    explicit TextureCache(const Api& gl, TextureWrap wrap = TextureWrap::Repeat);
    /// Frees the GPU copies, unless abandoned.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Opaque white all over, for plain shapes.
    GLuint white() const { return white_; }
    /// `white()` stands in for a missing or empty texture.
    GLuint get(const std::shared_ptr<Texture2D>& texture);
    /// The GPU copy already holds the texture's current pixels (drawn into, then read back).
    void markCurrent(const std::shared_ptr<Texture2D>& texture);
    void collect();
    /// Forgets every GPU name without freeing it: the context that owned them is gone.
    void abandon();
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
    };
    const Api& gl_;
    TextureWrap wrap_;
    GLuint white_ = 0;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace skid::gl
