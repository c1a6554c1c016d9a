// Model matrices of many drawables in one GPU buffer, read per instance by the shaders, so that
// renderers sharing a mesh (and a material) cost one draw call however many there are.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "platform/math.h"

namespace skid::gl {

struct GpuMesh;

/// The first of the four attribute slots the per-instance model matrix takes.
inline constexpr GLuint kModelAttribute = 4;

class InstanceStream {
public:
    explicit InstanceStream(const Api& gl);
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    void clear() { matrices_.clear(); }
    /// Appends one matrix; returns its index in the stream.
    int add(const Mat4& model);
    int size() const { return static_cast<int>(matrices_.size()); }
    /// Sends the matrices added since clear() to the GPU.
    void upload();
    /// Draws `count` instances of `mesh`, with the matrices from index `first` on.
    void draw(const GpuMesh& mesh, int first, int count) const;
    /// Binds `mesh` with the matrices from index `first` on, for drawIndices().
    void bind(const GpuMesh& mesh, int first) const;
    /// Draws `count` instances of the `indexCount` indices from `firstIndex` on of the bound mesh.
    void drawIndices(std::uint32_t firstIndex, std::uint32_t indexCount, int count) const;

private:
    const Api& gl_;
    GLuint buffer_ = 0;
    std::vector<Mat4> matrices_;
};

}  // namespace skid::gl
