/*
 * Keeps GPU copies of meshes and textures in two caches that work alike. Each maps a source's raw
 * pointer to an entry with a weak reference, which proves the source is still the same object, and
 * the revision last uploaded; get() compares both and uploads only on a mismatch. collect() frees
 * entries whose source has died, and should run while no gathered frame still points into the mesh
 * cache. Uploads and frees call GL, so the owning context must be current, except after abandon().
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <vector>

#include "engine/render/gl/gl_shader.h"
#include "platform/render.h"

namespace skid::gl {

namespace {

// The vertex stride, 48 bytes. It must agree with the order interleave() writes and with the
// offsets 0, 3, 6 and 8 set in upload().
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Expects one normal per vertex, and uvs and colours either absent or one per vertex. Missing
// colours become white, which leaves the material's colour unchanged when the shader multiplies
// them.
std::vector<float> interleave(const Mesh& mesh, const std::vector<Vec3>& normals) {
    std::vector<float> out;
    out.reserve(mesh.vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i], n = normals[i];
        const Vec2 uv = mesh.uv.empty() ? Vec2() : mesh.uv[i];
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    return out;
}

// Applies to the vertex array and array buffer bound at the time. GL takes the offset in bytes
// disguised as a pointer: 6 floats become 24.
void setUpAttribute(const Api& gl, Attribute slot, int components, int offsetFloats) {
    gl.EnableVertexAttribArray(slot);
    gl.VertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats * sizeof(float))));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

void MeshCache::release(Entry& entry) {
    // The three names are created together, so one test covers them all; clearing them afterwards
    // makes a second release harmless.
    if (!entry.gpu.vertexArray) return;
    gl_.DeleteVertexArrays(1, &entry.gpu.vertexArray);
    gl_.DeleteBuffers(1, &entry.gpu.vertices);
    gl_.DeleteBuffers(1, &entry.gpu.indices);
    entry.gpu = {};
    entry.drawable = false;
}

void MeshCache::upload(Entry& entry, const Mesh& mesh) {
    // Noted before the validity check, so a mesh that cannot be drawn is not examined again until
    // its revision changes.
    entry.revision = mesh.revision;
    entry.drawable = mesh.valid() && !mesh.triangles.empty();
    // Buffers from an earlier revision stay allocated for reuse, but get() returns null while the
    // entry is not drawable.
    if (!entry.drawable) return;
    std::vector<Vec3> normals = mesh.normals;
    // Normals that do not match the vertices are computed on a copy, leaving the caller's mesh
    // untouched.
    if (normals.size() != mesh.vertices.size()) {
        Mesh copy = mesh;
        copy.recalculateNormals();
        normals = std::move(copy.normals);
    }
    const std::vector<float> data = interleave(mesh, normals);
    GpuMesh& gpu = entry.gpu;
    // A mesh that changed once will change again: hint the driver so.
    const GLenum usage = gpu.vertexArray ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!gpu.vertexArray) {
        gl_.GenVertexArrays(1, &gpu.vertexArray);
        gl_.GenBuffers(1, &gpu.vertices);
        gl_.GenBuffers(1, &gpu.indices);
    }
    gl_.BindVertexArray(gpu.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
    gpu.translucent = std::any_of(mesh.colors.begin(), mesh.colors.end(), [](Color c) { return c.a < 1.0f; });
    // See-through triangles keep the order they blend in.
    std::vector<std::uint32_t> indices;
    gpu.chunks = render::chunkTriangles(mesh, indices);
    // The chunks describe ranges in the reordered indices, so dropping the order means dropping
    // the chunks as well.
    if (gpu.translucent) {
        gpu.chunks.clear();
        indices = mesh.triangles;
    }
    // The vertex array records this binding, so it must be made while that array is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   usage);
    setUpAttribute(gl_, kPosition, 3, 0);
    setUpAttribute(gl_, kNormal, 3, 3);
    setUpAttribute(gl_, kUv, 2, 6);
    setUpAttribute(gl_, kColor, 4, 8);
    gl_.BindVertexArray(0);

    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    gpu.localBounds = mesh.bounds();
    ++uploads_;
}

// `mesh` must not be null, since a new entry dereferences it. The returned pointer lasts until the
// entry is released.
const GpuMesh* MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    auto found = entries_.find(mesh.get());
    // An expired entry may share the address of a new mesh: only a live owner proves a match.
    if (found != entries_.end() && found->second.source.lock() != mesh) {
        release(found->second);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        found = entries_.emplace(mesh.get(), Entry{}).first;
        found->second.source = mesh;
        upload(found->second, *mesh);
    } else if (found->second.revision != mesh->revision) {
        upload(found->second, *mesh);
    }
    // An undrawable mesh keeps its entry, which saves testing it again at each call.
    return found->second.drawable ? &found->second.gpu : nullptr;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries_.erase(it);
    }
}

TextureCache::TextureCache(const Api& gl, TextureWrap wrap) : gl_(gl), wrap_(wrap) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // would not sample as white.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Leaves `id` bound to the active unit, and TextureCache::get() depends on that when it sets the
// filters.
void uploadImage(const Api& gl, GLuint id, const Image& image) {
    // Images keep rows from the top; GL's first row is v = 0, the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(image.height - 1 - y)),
                    rowBytes, flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    gl.BindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed, with no padding between them.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) gl_.DeleteTextures(1, &entry.id);
    if (white_) gl_.DeleteTextures(1, &white_);
}

// With no entries and no white texture left, the destructor makes no GL calls.
void TextureCache::abandon() {
    entries_.clear();
    white_ = 0;
}

GLuint TextureCache::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->image().empty()) return white_;
    // Creates an empty entry on first sight. One left by a dead texture at the same address keeps
    // its GL name, and the new image overwrites its contents.
    Entry& entry = entries_[texture.get()];
    if (entry.id && entry.source.lock() == texture && entry.revision == texture->revision()) return entry.id;
    if (!entry.id) gl_.GenTextures(1, &entry.id);
    entry.source = texture;
    entry.revision = texture->revision();

    uploadImage(gl_, entry.id, texture->image());
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++uploads_;
    return entry.id;
}

// Moves the entry's revision up to the texture's, so the next get() does not send back pixels that
// came from the GPU. If the entry stands at 6 and the texture at 7, it becomes 7. Without a
// matching entry nothing happens.
void TextureCache::markCurrent(const std::shared_ptr<Texture2D>& texture) {
    auto found = entries_.find(texture.get());
    if (found != entries_.end() && found->second.source.lock() == texture) found->second.revision = texture->revision();
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        gl_.DeleteTextures(1, &it->second.id);
        it = entries_.erase(it);
    }
}

}  // namespace skid::gl
