// The colour grade of a camera: after the camera has drawn, its picture is copied into a texture
// and drawn back over the viewport through its curves lookup, then its saturation and tint.
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace skid {
class ColorCorrectionEffect;
class ColorCurvesEffect;
}

namespace skid::gl {

class ColorGradePass {
public:
    /// False with the compiler's log in `error`.
    bool build(const Api& gl, bool gles, std::string& error);
    ~ColorGradePass();

    /// Grades the bound framebuffer's `width` x `height` viewport from its bottom-left corner
    /// with whichever of the two effects is given.
    void apply(const ColorCorrectionEffect* correction, const ColorCurvesEffect* curves, int width, int height);

private:
    void uploadCurves(const ColorCurvesEffect& curves);

    const Api* gl_ = nullptr;
    GLuint program_ = 0, vertexArray_ = 0, picture_ = 0, curves_ = 0;
    GLint saturation_ = -1, tint_ = -1, scene_ = -1, useCurves_ = -1, curvesSampler_ = -1;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace skid::gl
