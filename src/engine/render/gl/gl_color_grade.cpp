/*
 * Recolours the picture a camera has just drawn by copying the framebuffer into a texture and
 * drawing it back with one large triangle. build() makes the program and textures and must succeed
 * before apply() may run. Each apply() first sends the curves, if given, on texture unit 1, then
 * copies the picture on unit 0, then draws. The copy is needed because a shader may not sample the
 * surface it is writing to.
 */
#include "engine/render/gl/gl_color_grade.h"

#include "engine/render/gl/gl_shader.h"
#include "platform/effects.h"

#include <array>
#include <cstdint>

namespace skid::gl {

namespace {

// The curves lookup is one row of 256 texels; sampling at texel centres keeps 0 and 1 exact.
// Rec. 601 luma weights: grey keeps the brightness the eye sees.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vNdc;
uniform sampler2D uScene;
uniform sampler2D uCurves;
uniform bool uUseCurves;
uniform float uSaturation;
uniform vec3 uTint;
out vec4 fragColor;
float curve(float v, int channel) {
    return texture(uCurves, vec2(v * (255.0 / 256.0) + 0.5 / 256.0, 0.5))[channel];
}
void main() {
    vec3 colour = texture(uScene, vNdc * 0.5 + 0.5).rgb;
    if (uUseCurves) colour = vec3(curve(colour.r, 0), curve(colour.g, 1), curve(colour.b, 2));
    vec3 grey = vec3(dot(colour, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(clamp(mix(grey, colour, uSaturation) * uTint, 0.0, 1.0), 1.0);
}
)";

}  // namespace

// If the shader fails, this returns with gl_ set and the other names still 0, which the destructor
// copes with by testing each one.
bool ColorGradePass::build(const Api& gl, bool gles, std::string& error) {
    gl_ = &gl;
    program_ = buildProgram(gl, gles, kScreenTriangleVertex, kFragment, {}, error);
    if (!program_) return false;
    // No attributes are ever set up in it, but a core profile refuses to draw without a vertex
    // array bound.
    gl.GenVertexArrays(1, &vertexArray_);
    gl.GenTextures(1, &picture_);
    gl.GenTextures(1, &curves_);
    gl.BindTexture(GL_TEXTURE_2D, curves_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    useCurves_ = gl.GetUniformLocation(program_, "uUseCurves");
    curvesSampler_ = gl.GetUniformLocation(program_, "uCurves");
    saturation_ = gl.GetUniformLocation(program_, "uSaturation");
    tint_ = gl.GetUniformLocation(program_, "uTint");
    scene_ = gl.GetUniformLocation(program_, "uScene");
    return true;
}

ColorGradePass::~ColorGradePass() {
    if (!gl_) return;
    if (picture_) gl_->DeleteTextures(1, &picture_);
    if (curves_) gl_->DeleteTextures(1, &curves_);
    if (vertexArray_) gl_->DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_->DeleteProgram(program_);
}

// Leaves unit 1 active with the curves bound there, so apply() has to switch back to unit 0 before
// it touches the picture.
void ColorGradePass::uploadCurves(const ColorCurvesEffect& curves) {
    // 768 bytes: cheaper to send every frame than to track which camera's curves changed.
    std::array<std::uint8_t, ColorCurvesEffect::kLookupSize * 3> rgb{};
    // Interleaves three separate channel tables into RGB texels: entry 10 of channel 2 lands in
    // byte 10 * 3 + 2 = 32.
    for (std::size_t i = 0; i < ColorCurvesEffect::kLookupSize; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + static_cast<std::size_t>(c)] = curves.lookup(c)[i];
    gl_->ActiveTexture(GL_TEXTURE1);
    gl_->BindTexture(GL_TEXTURE_2D, curves_);
    gl_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, ColorCurvesEffect::kLookupSize, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

void ColorGradePass::apply(const ColorCorrectionEffect* correction, const ColorCurvesEffect* curves, int width,
                           int height) {
    // With nothing to grade, no GL state changes at all.
    if (width <= 0 || height <= 0 || (!correction && !curves)) return;
    const Api& gl = *gl_;
    if (curves) uploadCurves(*curves);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, picture_);
    // Storage is remade just when the viewport size changes; otherwise the copy below reuses it.
    // The default minifying filter expects mipmaps, and without them the texture would read as
    // black, so the filters are set too. Nearest suffices as texels and pixels match one to one.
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
    gl.Uniform1i(curvesSampler_, 1);
    gl.Uniform1i(useCurves_, curves ? 1 : 0);
    // With curves alone, a default-constructed effect supplies saturation and tint, so the
    // previous camera's values do not linger in the uniforms.
    const ColorCorrectionEffect unchanged;
    const ColorCorrectionEffect& grade = correction ? *correction : unchanged;
    // Saturation 0 gives grey and 1 keeps the colour. Pure red has grey 0.299, so at 0.5 it
    // becomes (0.65, 0.15, 0.15) before the tint.
    gl.Uniform1f(saturation_, grade.saturation);
    gl.Uniform3f(tint_, grade.tint.r, grade.tint.g, grade.tint.b);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes and the depth test are switched back on for the next pass; blending stays off,
    // and this program stays in use.
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
}

}  // namespace skid::gl
