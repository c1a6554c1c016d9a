/*
 * Collects model matrices on the CPU, sends them to one buffer and points a mesh's per-instance
 * attributes at them. The order for a frame is clear(), add() for each drawable, upload(), then
 * draws that refer to the indices add() returned. draw() covers a whole mesh, while bind()
 * followed by several drawIndices() calls covers parts of it.
 */
#include "engine/render/gl/gl_instances.h"

#include <cstdint>

#include "engine/render/gl/gl_resources.h"

namespace skid::gl {

InstanceStream::InstanceStream(const Api& gl) : gl_(gl) { gl_.GenBuffers(1, &buffer_); }

InstanceStream::~InstanceStream() { gl_.DeleteBuffers(1, &buffer_); }

int InstanceStream::add(const Mat4& model) {
    matrices_.push_back(model);
    return static_cast<int>(matrices_.size()) - 1;
}

void InstanceStream::upload() {
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each time: the driver need not wait for last frame's draws to finish.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices_.size() * sizeof(Mat4)), matrices_.data(), GL_STREAM_DRAW);
}

void InstanceStream::draw(const GpuMesh& mesh, int first, int count) const {
    bind(mesh, first);
    drawIndices(0, static_cast<std::uint32_t>(mesh.indexCount), count);
}

void InstanceStream::drawIndices(std::uint32_t firstIndex, std::uint32_t indexCount, int count) const {
    // GL wants a byte offset into the bound index buffer, passed as a pointer: index 300 starts at
    // byte 1200.
    const std::uintptr_t offset = static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t);
    gl_.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset),
                              count);
}

void InstanceStream::bind(const GpuMesh& mesh, int first) const {
    gl_.BindVertexArray(mesh.vertexArray);
    // VertexAttribPointer records the buffer bound at that moment, so this must precede the loop.
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint column = 0; column < 4; ++column) {
        // The draw call takes no starting instance, so `first` is built into the attribute offsets
        // and each batch needs its own bind(). With a 64-byte matrix, first = 3 and column 2 give
        // 3 * 64 + 2 * 16 = 224.
        const std::uintptr_t offset = static_cast<std::uintptr_t>(first) * sizeof(Mat4) + column * 4 * sizeof(float);
        gl_.EnableVertexAttribArray(kModelAttribute + column);
        gl_.VertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<const void*>(offset));
        // Divisor 1 steps the matrix once per instance; at 0 it would step with every vertex.
        gl_.VertexAttribDivisor(kModelAttribute + column, 1);
    }
}

}  // namespace skid::gl
