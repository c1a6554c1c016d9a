#include "engine/render/gl/gl_sky.h"

#include "engine/render/gl/gl_shader.h"
#include "platform/render.h"

namespace skid::gl {

namespace {

// The screen triangle on the far plane: drawn after the opaque meshes, the depth test leaves
// the sky's costly pixels to what they did not cover. The ray from the near to the far plane
// is linear across the screen, so the corners' rays interpolate to every pixel's.
constexpr const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 ndc = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.55)) : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
    float toSun = max(dot(dir, uSunDirection), 0.0);
    // Powers 10 and 200 from squarings: pow() costs a log and an exp on every sky pixel.
    float s2 = toSun * toSun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64;
    float glow = 0.28 * s8 * s2 + 0.45 * s128 * s64 * s8 + smoothstep(0.9993, 0.9996, toSun);
    sky += uSunColor * uSunGlow * glow * step(-0.02, up);
    fragColor = vec4(min(sky, vec3(1.0)), 1.0);
}
)";

}  // namespace

bool SkyPass::build(const Api& gl, bool gles, std::string& error) {
    gl_ = &gl;
    program_ = buildProgram(gl, gles, kVertex, kFragment, {}, error);
    if (!program_) return false;
    // Core profiles draw nothing without a vertex array bound, even an empty one.
    gl.GenVertexArrays(1, &vertexArray_);
    const auto at = [&](const char* name) { return gl.GetUniformLocation(program_, name); };
    inverseViewProjection_ = at("uInverseViewProjection");
    zenith_ = at("uZenith");
    horizon_ = at("uHorizon");
    ground_ = at("uGround");
    sunDirection_ = at("uSunDirection");
    sunColor_ = at("uSunColor");
    sunGlow_ = at("uSunGlow");
    return true;
}

SkyPass::~SkyPass() {
    if (!gl_) return;
    if (vertexArray_) gl_->DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_->DeleteProgram(program_);
}

void SkyPass::draw(const Mat4& viewProjection, const RenderSettings& s, Vec3 towardsSun, Color sunColor) const {
    const Api& gl = *gl_;
    const Mat4 inverse = viewProjection.inverse();
    gl.UseProgram(program_);
    gl.UniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverse.m[0][0]);
    gl.Uniform3f(zenith_, s.skyZenithColor.r, s.skyZenithColor.g, s.skyZenithColor.b);
    gl.Uniform3f(horizon_, s.skyHorizonColor.r, s.skyHorizonColor.g, s.skyHorizonColor.b);
    gl.Uniform3f(ground_, s.skyGroundColor.r, s.skyGroundColor.g, s.skyGroundColor.b);
    gl.Uniform3f(sunDirection_, towardsSun.x, towardsSun.y, towardsSun.z);
    gl.Uniform3f(sunColor_, sunColor.r, sunColor.g, sunColor.b);
    gl.Uniform1f(sunGlow_, s.sunGlow);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.BindVertexArray(vertexArray_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    gl.DepthFunc(GL_LESS);
}

}  // namespace skid::gl
