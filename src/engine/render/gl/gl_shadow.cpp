#include "engine/render/gl/gl_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_shader.h"

namespace skid::gl {

namespace {

constexpr const char* kVertex = R"(
in vec3 aPosition;
in mat4 aModel;  // per instance
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

constexpr const char* kFragment = R"(
precision mediump float;
void main() {}
)";

// How far along the sun's rays casters are caught either side of the view's centre: tall
// buildings and hills behind the car still shade it.
constexpr float kDepthReachM = 250.0f;
// The box sits this share of its radius ahead of the eye, so the ground in view gets the texels.
constexpr float kAheadShare = 0.75f;
// Flat sheets (roads, markings) and meshes far larger than the box (the land) would cost the
// pass their vertices and add no shadow worth it: they only receive.
constexpr float kFlatM = 0.01f;
constexpr float kLargestShare = 2.0f;

bool casts(const SceneMesh& item, float radiusM) {
    const Vec3 e = item.mesh->localBounds.extents;
    return item.castsShadow && !item.translucent && std::min({e.x, e.y, e.z}) > kFlatM && item.sphere.radius < radiusM * kLargestShare;
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (program_) gl_.DeleteProgram(program_);
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (depth_) gl_.DeleteTextures(1, &depth_);
}

bool ShadowMap::build(bool gles, int size, std::string& error) {
    program_ = buildProgram(gl_, gles, kVertex, kFragment, {{kPosition, "aPosition"}, {kModelAttribute, "aModel"}}, error);
    if (!program_) return false;
    lightViewProjection_ = gl_.GetUniformLocation(program_, "uLightViewProjection");
    size_ = size;
    gl_.GenTextures(1, &depth_);
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparing sampler blends four comparisons: softer edges for free.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the shadow map's framebuffer is incomplete";
    return complete;
}

void ShadowMap::render(const Camera& eye, const SceneFrame& frame, float radiusM, FrameStats& stats) {
    const Transform& view = eye.transform();
    const Vec3 eyePosition = view.position();
    const Quat sunRotation = Quat::lookRotation(-frame.towardsSun, std::fabs(frame.towardsSun.y) > 0.99f ? Vec3::forward() : Vec3::up());
    Vec3 centre = eyePosition + view.forward() * (radiusM * kAheadShare);
    // Moving the box by whole texels keeps shadow edges from crawling as the car drives.
    texelM_ = 2.0f * radiusM / static_cast<float>(size_);
    const Mat4 toSun = viewMatrix(Vec3::zero(), sunRotation);
    Vec3 local = toSun.multiplyPoint(centre);
    local.x = std::floor(local.x / texelM_) * texelM_;
    local.y = std::floor(local.y / texelM_) * texelM_;
    centre = Mat4::trs(Vec3::zero(), sunRotation, Vec3::one()).multiplyPoint(local);
    const Mat4 lightView = viewMatrix(centre - (-frame.towardsSun) * kDepthReachM, sunRotation);
    const Mat4 lightViewProjection = orthographic(radiusM, 1.0f, 0.0f, 2.0f * kDepthReachM) * lightView;
    Mat4 toTexture;
    for (int i = 0; i < 3; ++i) {
        toTexture.m[i][i] = 0.5f;
        toTexture.m[3][i] = 0.5f;
    }
    worldToShadow_ = toTexture * lightViewProjection;

    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, size_, size_);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, &lightViewProjection.m[0][0]);
    // Back faces as seen from the sun: the lit faces never compare against their own depth.
    gl_.CullFace(GL_FRONT);
    casters_.clear();
    for (const SceneMesh& item : frame.meshes) {
        if (!casts(item, radiusM)) continue;
        const Vec3 p = lightView.multiplyPoint(item.sphere.centre);
        const float reach = radiusM + item.sphere.radius;
        if (std::fabs(p.x) > reach || std::fabs(p.y) > reach || p.z + item.sphere.radius < 0.0f ||
            p.z - item.sphere.radius > 2.0f * kDepthReachM)
            continue;
        if (const GpuMesh* mesh = item.meshAt(Vec3::distance(item.sphere.centre, eyePosition))) casters_.push_back({&item, mesh});
    }
    // Depth alone needs no material: every caster of a mesh goes in one instanced draw.
    std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    instances_.clear();
    for (const Caster& caster : casters_) instances_.add(caster.item->model);
    instances_.upload();
    for (std::size_t begin = 0, end = 0; begin < casters_.size(); begin = end) {
        while (end < casters_.size() && casters_[end].mesh == casters_[begin].mesh) ++end;
        instances_.draw(*casters_[begin].mesh, static_cast<int>(begin), static_cast<int>(end - begin));
        ++stats.drawCalls;
    }
    stats.shadowCasters += static_cast<int>(casters_.size());
    gl_.CullFace(GL_BACK);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace skid::gl
