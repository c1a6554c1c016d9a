#include "engine/render/gl/gl_camera_pass.h"

#include <algorithm>
#include <array>

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/gl_particles.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_sky.h"

namespace skid::gl {

namespace {

// Fog that never starts stands for fog switched off.
constexpr float kNoFogStart = 1e9f;

std::array<float, 9> normalMatrix(const Mat4& model) {
    const Mat4 inverse = model.inverse();
    std::array<float, 9> out{};
    // The inverse transposed, as GL's column-major 3x3.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[static_cast<std::size_t>(c * 3 + r)] = inverse.m[r][c];
    return out;
}

}  // namespace

void CameraPass::drawMesh(const SceneMesh& item, FrameStats& stats) {
    const Material* material = item.material;
    const Color tint = material ? material->color() : Color::white();
    const Color shine = material ? material->getColor(Material::kSpecColorProperty) : Color::clear();
    const auto normals = normalMatrix(item.model);
    gl_.UniformMatrix4fv(lit_.model, 1, GL_FALSE, &item.model.m[0][0]);
    gl_.UniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, normals.data());
    gl_.Uniform4f(lit_.color, tint.r, tint.g, tint.b, tint.a);
    gl_.Uniform4f(lit_.specular, shine.r, shine.g, shine.b, shine.a);
    const std::shared_ptr<Texture2D> texture = material ? material->mainTexture() : nullptr;
    gl_.Uniform1f(lit_.grain, texture ? 0.0f : grain_);
    gl_.BindTexture(GL_TEXTURE_2D, textures_.get(texture));
    gl_.BindVertexArray(item.mesh->vertexArray);
    gl_.DrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshesDrawn;
    stats.triangles += item.mesh->indexCount / 3;
}

void CameraPass::draw(const Camera& camera, const SceneFrame& frame, FrameStats& stats) {
    ++stats.cameras;
    const RenderSettings& look = *frame.settings;
    const Transform& eye = camera.transform();
    const Vec3 eyePosition = eye.position();
    const Mat4 viewProjection = projectionFor(camera, camera.viewAspect()) * viewMatrix(eyePosition, eye.rotation());

    gl_.DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClear::Skybox:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            sky_.draw(viewProjection, look, frame.towardsSun, frame.sunColor);
            ++stats.drawCalls;
            break;
        case CameraClear::SolidColor:
            gl_.ClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                           camera.backgroundColor.a);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    opaque_.clear();
    translucent_.clear();
    for (const SceneMesh& item : frame.meshes) {
        if (!render::cameraSees(camera, item.layer, item.sphere)) {
            ++stats.meshesCulled;
            continue;
        }
        const float distance = Vec3::distance(item.sphere.centre, eyePosition);
        (item.translucent ? translucent_ : opaque_).push_back({&item, distance});
    }
    // Near to far lets the depth test skip hidden pixels; see-through surfaces go far to near so
    // each blends over what lies behind it.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(translucent_.begin(), translucent_.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    const float fogStart = look.fog ? look.fogStartDistance : kNoFogStart;
    const float fogEnd = look.fog ? std::max(look.fogEndDistance, look.fogStartDistance + 1e-3f) : kNoFogStart * 2.0f;
    gl_.UseProgram(lit_.program);
    gl_.UniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
    gl_.Uniform3f(lit_.cameraPosition, eyePosition.x, eyePosition.y, eyePosition.z);
    gl_.Uniform3f(lit_.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
    gl_.Uniform2f(lit_.fogRange, fogStart, fogEnd);
    grain_ = std::clamp(look.surfaceGrain, 0.0f, 1.0f);

    gl_.Disable(GL_BLEND);
    for (const Draw& d : opaque_) drawMesh(*d.item, stats);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    // Marks and water lie on or just above other surfaces; pulling them forward keeps them on top.
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(-1.0f, -2.0f);
    for (const Draw& d : translucent_) drawMesh(*d.item, stats);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);

    bool particlesBegun = false;
    const ParticleView view{viewProjection, eyePosition, eye.right(), eye.up(), look.fogColor, fogStart, fogEnd};
    for (const SceneEmitter& e : frame.emitters) {
        if (!render::cameraSees(camera, e.layer, e.sphere)) continue;
        if (!particlesBegun) {
            particles_.begin(view);
            gl_.Disable(GL_CULL_FACE);
            particlesBegun = true;
        }
        if (particles_.draw(*e.emitter, view)) {
            ++stats.drawCalls;
            stats.particles += static_cast<int>(e.emitter->particles().size());
        }
    }
    if (particlesBegun) gl_.Enable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace skid::gl
