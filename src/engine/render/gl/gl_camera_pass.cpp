/*
 * Draws one camera's view of a frame: it clears, sorts the visible meshes into opaque and
 * translucent lists, batches them, then draws opaque batches, sky, translucent batches and
 * particles. The batching step uploads every model matrix in one go, and each batch then refers to
 * its matrices by position, so it must run after the lists are filled and before any batch is
 * drawn. The current camera and the last bound program are kept as members for the helpers.
 * Blending and depth writes change between stages and are put back at the end.
 */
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

}  // namespace

// Skips the bind when the program is already in use, so current_ must be cleared whenever other
// code may have bound another one.
const LitShader& CameraPass::use(bool textured) {
    const LitShader& lit = lit_->forTexture(textured);
    if (current_ != &lit) gl_.UseProgram(lit.program);
    current_ = &lit;
    return lit;
}

void CameraPass::drawBatch(const Batch& batch, FrameStats& stats) {
    // Items in a batch share mesh and material, so the first one speaks for them all.
    const Material* material = batch.item->material;
    const std::shared_ptr<Texture2D> texture = material ? material->mainTexture() : nullptr;
    const bool textured = texture && !texture->image().empty();
    const LitShader& lit = use(textured);
    const Color tint = material ? material->color() : Color::white();
    const Color shine = material ? material->getColor(Material::kSpecColorProperty) : Color::clear();
    gl_.Uniform4f(lit.color, tint.r, tint.g, tint.b, tint.a);
    gl_.Uniform4f(lit.specular, shine.r, shine.g, shine.b, shine.a);
    if (textured) gl_.BindTexture(GL_TEXTURE_2D, textures_.get(texture));
    stats.meshesDrawn += batch.count;
    if (batch.mesh != batch.item->mesh) stats.farMeshesDrawn += batch.count;
    // Pieces are culled against one model matrix, so only a lone instance can use them; larger
    // batches draw the mesh whole.
    if (batch.count == 1 && !batch.mesh->chunks.empty()) {
        drawChunks(*batch.item, *batch.mesh, batch.first, stats);
        return;
    }
    instances_.draw(*batch.mesh, batch.first, batch.count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(batch.mesh->indexCount / 3) * batch.count;
}

void CameraPass::drawChunks(const SceneMesh& item, const GpuMesh& mesh, int instance, FrameStats& stats) {
    const auto& chunks = mesh.chunks;
    seen_.clear();
    for (const render::MeshChunk& c : chunks) seen_.push_back(render::cameraSees(*camera_, item.layer, render::chunkSphere(item.model, c)));
    instances_.bind(mesh, instance);
    // Neighbouring pieces in view go in one call.
    for (std::size_t begin = 0, end = 0; begin < chunks.size(); begin = end) {
        end = begin + 1;
        if (!seen_[begin]) continue;
        while (end < chunks.size() && seen_[end]) ++end;
        const std::uint32_t first = chunks[begin].firstIndex;
        // Relies on neighbouring pieces being adjacent in the index buffer. Pieces of 300 indices
        // starting at 300 and 600 merge into first 300, count 600, which is 200 triangles.
        const std::uint32_t count = chunks[end - 1].firstIndex + chunks[end - 1].indexCount - first;
        instances_.drawIndices(first, count, 1);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
}

void CameraPass::batch() {
    const auto sameLook = [](const Batch& a, const Draw& b) { return a.mesh == b.mesh && a.item->material == b.item->material; };
    // Pointer order only brings equal meshes and materials together; distance comes last so that
    // each batch starts with its nearest item.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.item->material != b.item->material) return a.item->material < b.item->material;
        return a.distance < b.distance;
    });
    opaqueBatches_.clear();
    translucentBatches_.clear();
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
        if (opaqueBatches_.empty() || !sameLook(opaqueBatches_.back(), opaque_[i]))
            opaqueBatches_.push_back({opaque_[i].item, opaque_[i].mesh, static_cast<int>(i), 0, opaque_[i].distance});
        ++opaqueBatches_.back().count;
    }
    // Near to far lets the depth test skip hidden pixels.
    std::stable_sort(opaqueBatches_.begin(), opaqueBatches_.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    instances_.clear();
    for (Batch& b : opaqueBatches_) {
        const int from = b.first;
        // Until here first is an index into opaque_; from now on it is the batch's position among
        // the instances, which follow the new batch order.
        b.first = instances_.size();
        for (int i = 0; i < b.count; ++i) instances_.add(opaque_[static_cast<std::size_t>(from + i)].item->model);
    }
    // Never merged, even when alike, since grouping would break the far-to-near order.
    for (const Draw& d : translucent_) translucentBatches_.push_back({d.item, d.mesh, instances_.add(d.item->model), 1, d.distance});
    instances_.upload();
}

void CameraPass::draw(const Camera& camera, const SceneFrame& frame, FrameStats& stats) {
    ++stats.cameras;
    camera_ = &camera;
    const RenderSettings& look = *frame.settings;
    const Transform& eye = camera.transform();
    const Vec3 eyePosition = eye.position();
    const Mat4 viewProjection = projectionFor(camera, camera.viewAspect()) * viewMatrix(eyePosition, eye.rotation());

    // GL's depth clear obeys the depth mask, so writes must be on before clearing.
    gl_.DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClear::Skybox:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);  // the sky fills in behind the opaque meshes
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

    // The lists point into frame.meshes, so they are good only for this call.
    opaque_.clear();
    translucent_.clear();
    for (const SceneMesh& item : frame.meshes) {
        if (!render::cameraSees(camera, item.layer, item.sphere)) {
            ++stats.meshesCulled;
            continue;
        }
        const float distance = Vec3::distance(item.sphere.centre, eyePosition);
        const GpuMesh* mesh = item.meshAt(distance);
        // No mesh for this distance counts as culled.
        if (!mesh) {
            ++stats.meshesCulled;
            continue;
        }
        (item.translucent ? translucent_ : opaque_).push_back({&item, mesh, distance});
    }
    // See-through surfaces go far to near so each blends over what lies behind it.
    std::sort(translucent_.begin(), translucent_.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    batch();

    const float fogStart = look.fog ? look.fogStartDistance : kNoFogStart;
    const float fogEnd = look.fog ? std::max(look.fogEndDistance, look.fogStartDistance + 1e-3f) : kNoFogStart * 2.0f;
    const float grain = std::clamp(look.surfaceGrain, 0.0f, 1.0f);
    // Uniforms belong to a program, so both variants need them. Binding directly also makes
    // current_ true again after an earlier camera's particles.
    for (const LitShader* lit : lit_->both()) {
        gl_.UseProgram(lit->program);
        gl_.UniformMatrix4fv(lit->viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
        gl_.Uniform3f(lit->cameraPosition, eyePosition.x, eyePosition.y, eyePosition.z);
        gl_.Uniform3f(lit->fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
        gl_.Uniform2f(lit->fogRange, fogStart, fogEnd);
        gl_.Uniform1f(lit->grain, grain);
        current_ = lit;
    }

    gl_.Disable(GL_BLEND);
    for (const Batch& b : opaqueBatches_) drawBatch(b, stats);
    if (camera.clearFlags == CameraClear::Skybox) {
        sky_.draw(viewProjection, look, frame.towardsSun, frame.sunColor);
        ++stats.drawCalls;
        // The sky may leave its own program bound, so the next batch must bind again.
        current_ = nullptr;
    }
    gl_.Enable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test still hides what lies behind opaque meshes, but translucent surfaces no
    // longer block each other.
    gl_.DepthMask(GL_FALSE);
    // Marks and water lie on or just above other surfaces; pulling them forward keeps them on top.
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(-1.0f, -2.0f);
    for (const Batch& b : translucentBatches_) drawBatch(b, stats);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);

    bool particlesBegun = false;
    const ParticleView view{viewProjection, eyePosition, eye.right(), eye.up(), look.fogColor, fogStart, fogEnd};
    for (const SceneEmitter& e : frame.emitters) {
        if (!render::cameraSees(camera, e.layer, e.sphere)) continue;
        // Particle state is set up only once an emitter is in view, and culling is restored below
        // on the same condition.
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
