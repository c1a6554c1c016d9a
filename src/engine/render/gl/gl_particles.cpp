/*
 * Turns each live particle into four vertices of a square facing the camera and draws one emitter
 * per call. begin() sets the program and the camera's uniforms, which the draw() calls after it
 * rely on. draw() works out world positions, sorts them if the blending needs it, fills the vertex
 * stream and uploads it. The indices follow the same pattern for every square, so they are kept on
 * the GPU and rebuilt just when more squares are needed than before.
 */
#include "engine/render/gl/gl_particles.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/render/gl/gl_shader.h"
#include "platform/render.h"

namespace skid::gl {

namespace {

// The stride, the attribute offsets in build() and the insert in draw() must all agree with this
// layout.
constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4

constexpr const char* kVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particles fade out into fog rather than towards its colour, so flames and smoke alike vanish.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.25, 1.0, length(vUv * 2.0 - 1.0));
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * edge * (1.0 - fog));
}
)";

}  // namespace

bool ParticlePass::build(const Api& gl, bool gles, std::string& error) {
    gl_ = &gl;
    program_ = buildProgram(gl, gles, kVertex, kFragment, {{kPosition, "aPosition"}, {kUv, "aUv"}, {kColor, "aColor"}}, error);
    if (!program_) return false;
    const auto at = [&](const char* name) { return gl.GetUniformLocation(program_, name); };
    viewProjection_ = at("uViewProjection");
    fogColor_ = at("uFogColor");
    fogRange_ = at("uFogRange");
    eye_ = at("uEye");
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenBuffers(1, &vertices_);
    gl.GenBuffers(1, &indices_);
    gl.BindVertexArray(vertexArray_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers buffer and offsets, so draw() can refill the same buffer without
    // setting these again. In bytes, the stride is 36, uv starts at 12 and colour at 20.
    const auto attribute = [&](Attribute slot, int components, int offsetFloats) {
        gl.EnableVertexAttribArray(slot);
        gl.VertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats * sizeof(float))));
    };
    attribute(kPosition, 3, 0);
    attribute(kUv, 2, 3);
    attribute(kColor, 4, 5);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // Unbound last, while the element buffer stays attached, so later index buffer binds elsewhere
    // cannot alter this vertex array.
    gl.BindVertexArray(0);
    return true;
}

ParticlePass::~ParticlePass() {
    if (!gl_) return;
    gl_->DeleteBuffers(1, &vertices_);
    gl_->DeleteBuffers(1, &indices_);
    gl_->DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_->DeleteProgram(program_);
}

void ParticlePass::reserveQuads(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    // At least doubles, so a slowly growing emitter does not cause an upload each frame: going
    // from 100 to 101 squares makes room for 200.
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> index;
    index.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; square 1 gets 4, 5, 6 and 4,
        // 6, 7.
        index.insert(index.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The element buffer belongs to the vertex array, so bind that first.
    gl_->BindVertexArray(vertexArray_);
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(std::uint32_t)), index.data(),
                    GL_STATIC_DRAW);
}

void ParticlePass::begin(const ParticleView& view) const {
    gl_->UseProgram(program_);
    gl_->UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection.m[0][0]);
    gl_->Uniform3f(eye_, view.eye.x, view.eye.y, view.eye.z);
    gl_->Uniform3f(fogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    // With fog from 10 to 50, a particle 30 away keeps half its alpha, and one beyond 50 is
    // invisible.
    gl_->Uniform2f(fogRange_, view.fogStart, view.fogEnd);
}

bool ParticlePass::draw(const ParticleEmitter& emitter, const ParticleView& view) {
    const auto& particles = emitter.particles();
    if (particles.empty()) return false;
    // Indices are sorted in place of the emitter's own particles, which stay untouched. The three
    // work vectors are members so their memory is reused between calls.
    order_.resize(particles.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    world_.resize(particles.size());
    std::vector<Vec3>& world = world_;
    for (std::size_t i = 0; i < particles.size(); ++i) world[i] = emitter.worldPositionOf(particles[i]);
    // Covering particles blend far to near; added light does not care about order.
    if (!emitter.additive)
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            // Squared distances order the same way as real ones and save the root. The order holds
            // within this emitter; between emitters it is the order of the draw() calls.
            return (world[a] - view.eye).sqrMagnitude() > (world[b] - view.eye).sqrMagnitude();
        });

    stream_.clear();
    stream_.reserve(particles.size() * 4 * kFloatsPerVertex);
    static constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // clockwise on screen
    for (std::size_t i : order_) {
        // The shader's fade reaches zero at this distance from the centre, so the visible disc
        // just touches the square's sides and the corners stay clear.
        const float half = emitter.sizeOf(particles[i]) * 0.5f;
        const Color c = emitter.colorOf(particles[i]);
        for (const auto& corner : kCorners) {
            const Vec3 p = world[i] + view.right * (corner[0] * half) + view.up * (corner[1] * half);
            stream_.insert(stream_.end(), {p.x, p.y, p.z, corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f, c.r, c.g, c.b, c.a});
        }
    }
    reserveQuads(particles.size());
    // reserveQuads() returns early when there is room, so the vertex array may not be bound yet.
    gl_->BindVertexArray(vertexArray_);
    gl_->BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
    // Additive light leaves the framebuffer's alpha as it was: 0.8 at alpha 0.5 over 0.3 gives
    // 0.7. Covering particles build alpha up, 0.5 over 0.5 giving 0.75. Just the blend function is
    // set here, so GL_BLEND must already be on.
    if (emitter.additive)
        gl_->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl_->BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_->DrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT, nullptr);
    return true;
}

}  // namespace skid::gl
