// The sky of Skybox clears: a gradient from the horizon up to the zenith and down to the
// ground, with a glow and a disc where the sun is. Drawn as one screen-filling triangle.
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"
#include "platform/math.h"

namespace skid {
class RenderSettings;
}

namespace skid::gl {

class SkyPass {
public:
    /// False with the compiler's log in `error`.
    bool build(const Api& gl, bool gles, std::string& error);
    ~SkyPass();

    /// Paints the whole viewport; `towardsSun` is a unit vector, `sunColor` black without a sun.
    void draw(const Mat4& viewProjection, const RenderSettings& settings, Vec3 towardsSun, Color sunColor) const;

private:
    const Api* gl_ = nullptr;
    GLuint program_ = 0, vertexArray_ = 0;
    GLint inverseViewProjection_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1;
    GLint sunDirection_ = -1, sunColor_ = -1, sunGlow_ = -1;
};

}  // namespace skid::gl
