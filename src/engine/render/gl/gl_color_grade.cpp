#include "engine/render/gl/gl_color_grade.h"

#include "engine/render/gl/gl_shader.h"
#include "platform/effects.h"

namespace skid::gl {

namespace {

// One screen-filling triangle from the vertex number, wound like the sky's.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 ndc = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
    vUv = ndc * 0.5 + 0.5;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Rec. 601 luma weights: grey keeps the brightness the eye sees.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uSaturation;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec3 colour = texture(uScene, vUv).rgb;
    vec3 grey = vec3(dot(colour, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(clamp(mix(grey, colour, uSaturation) * uTint, 0.0, 1.0), 1.0);
}
)";

}  // namespace

bool ColorGradePass::build(const Api& gl, bool gles, std::string& error) {
    gl_ = &gl;
    program_ = buildProgram(gl, gles, kVertex, kFragment, {}, error);
    if (!program_) return false;
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenTextures(1, &picture_);
    saturation_ = gl.GetUniformLocation(program_, "uSaturation");
    tint_ = gl.GetUniformLocation(program_, "uTint");
    scene_ = gl.GetUniformLocation(program_, "uScene");
    return true;
}

ColorGradePass::~ColorGradePass() {
    if (!gl_) return;
    if (picture_) gl_->DeleteTextures(1, &picture_);
    if (vertexArray_) gl_->DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_->DeleteProgram(program_);
}

void ColorGradePass::apply(const ColorCorrectionEffect& effect, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const Api& gl = *gl_;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, picture_);
    if (width != pictureWidth_ || height != pictureHeight_) {
        // RGB: a copy may drop the framebuffer's alpha but never ask for one it lacks.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pictureWidth_ = width;
        pictureHeight_ = height;
    }
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);

    gl.UseProgram(program_);
    gl.Uniform1i(scene_, 0);
    gl.Uniform1f(saturation_, effect.saturation);
    gl.Uniform3f(tint_, effect.tint.r, effect.tint.g, effect.tint.b);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace skid::gl
