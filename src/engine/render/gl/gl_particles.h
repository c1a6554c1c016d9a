// Particles on screen: each emitter's live particles as camera-facing squares with a soft
// round edge, rebuilt every frame into one stream buffer and drawn in one call.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "platform/math.h"

namespace skid {
class ParticleEmitter;
}

namespace skid::gl {

/// What the particles of one camera's view share.
struct ParticleView {
    Mat4 viewProjection;
    Vec3 eye, right, up;  // the camera's position and screen axes in world space
    Color fogColor;
    float fogStart = 0.0f, fogEnd = 0.0f;
};

class ParticlePass {
public:
    /// False with the compiler's log in `error`.
    bool build(const Api& gl, bool gles, std::string& error);
    ~ParticlePass();

    /// Sets the program and the view up; call before the emitters of a camera.
    void begin(const ParticleView& view) const;
    /// Draws the live particles of `emitter`; false (no draw call) when it has none.
    bool draw(const ParticleEmitter& emitter, const ParticleView& view);

private:
    void reserveQuads(std::size_t quads);
    const Api* gl_ = nullptr;
    GLuint program_ = 0, vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    GLint viewProjection_ = -1, fogColor_ = -1, fogRange_ = -1, eye_ = -1;
    std::size_t quadCapacity_ = 0;
    std::vector<float> stream_;
    std::vector<std::size_t> order_;
    std::vector<Vec3> world_;
};

}  // namespace skid::gl
