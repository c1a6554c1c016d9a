/*
 * Draws a frame of the world in a fixed order. create() builds the shaders, passes and caches into
 * one State; each render() then drops stale GPU copies, has gatherScene() turn the world into a
 * SceneFrame and two camera lists, sets the frame's light uniforms, lays the shadow map and draws
 * the offscreen cameras, the screen cameras and finally the UI. gatherScene() has to run before
 * castShadows() and the camera passes, because they read the lists, sun and settings it fills in.
 * GL calls are made throughout, so the window's context must be current, in the destructor too.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/blob_shadows.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_camera_pass.h"
#include "engine/render/gl/gl_color_grade.h"
#include "engine/render/gl/gl_detail.h"
#include "engine/render/gl/gl_particles.h"
#include "engine/render/gl/gl_render_target.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_scene_index.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_shadow.h"
#include "engine/render/gl/gl_sky.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/window/window.h"
#include "platform/effects.h"
#include "platform/render.h"

namespace skid {

namespace {

// These factors scale the scene's ambientLight for up-facing and down-facing surfaces: an ambient
// of 0.4 gives 0.44 from above and 0.26 from below, and the shader blends the two by the normal's
// height.
constexpr float kAmbientFromSky = 1.1f;
constexpr float kAmbientFromGround = 0.65f;
// The shadow map covers a square this far either side of a point ahead of the view: the car,
// the traffic near it and the props along the road, at about 7 cm a texel.
constexpr float kShadowRadiusM = 36.0f;
// The square is 2 x 36 = 72 m wide, and 72 / 1024 gives the 0.07 m texel. Widening the radius
// alone makes shadows coarser.
constexpr int kShadowMapSize = 1024;
// Receivers sample this many texels off their surface, clear of their own depth.
constexpr float kShadowNormalOffsetTexels = 1.5f;
constexpr int kGrainSize = 256;

// The sphere around an emitter's live particles, grown by the largest of them.
render::Sphere particleSphere(const ParticleEmitter& emitter) {
    // Starts as a point on the first particle, so that the origin is not drawn into the box. The
    // list must not be empty.
    Bounds box{emitter.worldPositionOf(emitter.particles().front()), {}};
    float largest = 0.0f;
    for (const auto& p : emitter.particles()) {
        box.encapsulate(emitter.worldPositionOf(p));
        largest = std::max(largest, emitter.sizeOf(p));
    }
    // Half the box's diagonal plus the largest size: extents of (3, 4, 0) and a largest particle
    // of 0.5 give a radius of 5.5.
    return {box.center, box.extents.magnitude() + largest};
}

// A sprite canvas fills its camera's texture itself; the texture is uploaded where it is shown.
bool drawnOnCpu(const Camera& camera) {
    const auto* canvas = camera.getComponent<SpriteCanvas>();
    // A canvas camera without a target texture still goes through GL, as does one whose canvas is
    // disabled.
    return canvas && canvas->enabled() && camera.targetTexture;
}

}  // namespace

// Lives on the heap and stays at one address, because the caches and passes keep references to
// `gl` and to each other. `gl` is declared first so that it is destroyed last.
struct GlRenderer::State {
    gl::Api gl;
    gl::LitShaders shader, plain;  // plain for the low profile
    gl::SkyPass sky;
    gl::ParticlePass particles;
    gl::ColorGradePass grade;
    std::unique_ptr<gl::ShadowMap> shadows;
    std::unique_ptr<gl::SurfaceGrain> grain;
    std::unique_ptr<gl::MeshCache> meshes;
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<gl::RenderTargets> targets;
    std::unique_ptr<gl::CameraPass> pass;
    RenderSettings defaults;
    // Kept from frame to frame, unlike the frame and the lists below it, which gatherScene()
    // empties and refills.
    gl::SceneIndex index;
    gl::SceneFrame frame;
    std::vector<Camera*> offscreen, screen;
    gl::FrameStats stats;
    // The low profile's shadows, laid again every frame.
    std::shared_ptr<Mesh> blobs = std::make_shared<Mesh>();
    std::vector<const BlobShadow*> blobSources;
};

std::unique_ptr<GlRenderer> GlRenderer::create(World& world, Window& window, std::string& error) {
    auto state = std::make_unique<State>();
    const char* missing = nullptr;
    // Has to come first: everything built below calls GL through this table. On failure `missing`
    // names the absent function for the message.
    if (!gl::loadApi(state->gl, window.loader(), &missing)) {
        error = std::string("the GL context has no ") + missing;
        return nullptr;
    }
    const bool gles = window.gles();
    // The chain stops at the first build that fails, so `error` keeps that one's reason.
    if (!gl::buildLitShaders(state->gl, gles, false, state->shader, error) ||
        !gl::buildLitShaders(state->gl, gles, true, state->plain, error) || !state->sky.build(state->gl, gles, error) ||
        !state->particles.build(state->gl, gles, error) || !state->grade.build(state->gl, gles, error))
        return nullptr;
    state->shadows = std::make_unique<gl::ShadowMap>(state->gl);
    if (!state->shadows->build(gles, kShadowMapSize, error)) return nullptr;
    state->grain = std::make_unique<gl::SurfaceGrain>(state->gl);
    state->grain->build(kGrainSize);
    state->meshes = std::make_unique<gl::MeshCache>(state->gl);
    state->textures = std::make_unique<gl::TextureCache>(state->gl);
    state->targets = std::make_unique<gl::RenderTargets>(state->gl, *state->textures);
    state->pass = std::make_unique<gl::CameraPass>(state->gl, state->shader, state->sky, state->particles, *state->textures);
    // Sampler units are stored in the program, so setting them once is enough: 0 for the
    // material's texture, 1 for the shadow map, 2 for the grain. Left at the default 0, a shadow
    // sampler and an ordinary one would share a unit, which GL refuses at draw time. Location -1,
    // given for a sampler the variant does not use, is ignored.
    for (const gl::LitShader* lit : {&state->shader.untextured, &state->shader.textured, &state->plain.untextured,
                                     &state->plain.textured}) {
        state->gl.UseProgram(lit->program);
        state->gl.Uniform1i(lit->mainTex, 0);
        state->gl.Uniform1i(lit->shadowMap, 1);
        state->gl.Uniform1i(lit->grainTex, 2);
    }
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<GlRenderer>(new GlRenderer(world, window, std::move(state)));
}

GlRenderer::GlRenderer(World& world, Window& window, std::unique_ptr<State> state)
    : world_(world), window_(window), state_(std::move(state)) {}

// Users go before what they refer to: the pass before the textures it samples, the render targets
// before the texture cache they were built on. The function table inside State outlives them all.
GlRenderer::~GlRenderer() {
    state_->pass.reset();
    state_->shadows.reset();
    state_->grain.reset();
    state_->targets.reset();
    state_->meshes.reset();
    state_->textures.reset();
    gl::deleteLitShaders(state_->gl, state_->shader);
    gl::deleteLitShaders(state_->gl, state_->plain);
}

const gl::FrameStats& GlRenderer::lastFrameStats() const { return state_->stats; }

// Walks the indexed objects once, in world order. The first enabled directional light becomes the
// sun and the first settings found are used; later ones are ignored.
void GlRenderer::gatherScene() {
    State& s = *state_;
    gl::SceneFrame& frame = s.frame;
    frame.meshes.clear();
    frame.emitters.clear();
    frame.settings = nullptr;
    frame.sunColor = Color::black();
    s.offscreen.clear();
    s.screen.clear();
    s.blobSources.clear();
    const Light* sun = nullptr;
    for (const gl::IndexedObject& entry : s.index.objects(world_)) {
        GameObject* go = entry.object;
        // The index lists objects whether active or not, so activity and enabled flags are tested
        // here, every frame.
        if (!go->activeInHierarchy()) continue;
        for (Camera* camera : entry.cameras)
            if (camera->enabled() && !drawnOnCpu(*camera)) (camera->targetTexture ? s.offscreen : s.screen).push_back(camera);
        if (!sun)
            if (const Light* light = entry.light; light && light->enabled() && light->type == LightType::Directional)
                sun = light;
        if (!frame.settings) frame.settings = entry.settings;
        if (entry.blob) s.blobSources.push_back(entry.blob);
        // The test for live particles also protects particleSphere(), which reads the first one.
        if (const auto* emitter = entry.emitter; emitter && emitter->enabled() && !emitter->particles().empty())
            frame.emitters.push_back({emitter, particleSphere(*emitter), go->layer()});

        const MeshRenderer* renderer = entry.renderer;
        const MeshFilter* filter = entry.filter;
        if (!renderer || !renderer->enabled() || !filter || !filter->mesh) continue;
        // May upload the mesh. The pointer leads into the cache's map, whose elements stay put as
        // it grows, so it remains good for this frame: collect() has already run.
        const gl::GpuMesh* mesh = s.meshes->get(filter->mesh);
        if (!mesh) continue;
        // With no far mesh the limit is infinity, so meshAt() returns the near mesh at any
        // distance. With a limit of 80, the near mesh is drawn at 80 and the far one at 81; a far
        // mesh that has nothing to draw leaves null, and the object disappears beyond the limit.
        const gl::GpuMesh* far = filter->farMesh ? s.meshes->get(filter->farMesh) : nullptr;
        const float farFrom = filter->farMesh ? filter->farFromM : std::numeric_limits<float>::infinity();
        const Material* material = renderer->material(0);
        // Either source is enough: one see-through vertex colour, or a material colour with alpha
        // below 1. A renderer may have no material.
        const bool translucent = mesh->translucent || (material && material->color().a < 1.0f);
        frame.meshes.push_back({mesh, far, farFrom, go->transform().localToWorldMatrix(),
                                render::worldSphere(go->transform(), mesh->localBounds), material, go->layer(), translucent,
                                renderer->castShadows});
    }
    // From here on the settings pointer is not null, which render() relies on when it dereferences
    // it.
    if (!frame.settings) frame.settings = &s.defaults;
    if (QualitySettings::shadows() == ShadowQuality::Blobs) {
        std::vector<Camera*> viewers = s.screen;
        viewers.insert(viewers.end(), s.offscreen.begin(), s.offscreen.end());
        render::buildBlobShadows(s.blobSources, viewers, *s.blobs);
        // The blobs are already in world space, hence the identity matrix and a sphere taken
        // straight from the mesh's bounds. They go in as translucent and cast no shadow
        // themselves. With no blobs to draw, get() returns null and nothing is added.
        if (const gl::GpuMesh* mesh = s.meshes->get(s.blobs))
            frame.meshes.push_back({mesh, nullptr, std::numeric_limits<float>::infinity(), Mat4::identity(), render::Sphere{mesh->localBounds.center, mesh->localBounds.extents.magnitude()}, nullptr, 0, true, false});
    }
    // The light shines along its forward axis, so the direction towards it is the opposite.
    // Without a sun towardsSun keeps its old value, which has no effect because sunColor is black.
    if (sun) {
        frame.towardsSun = -sun->transform().forward();
        frame.sunColor = sun->color * sun->intensity;
    }
    // The sort is stable, so cameras of equal depth keep the world's order.
    const auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    std::stable_sort(s.offscreen.begin(), s.offscreen.end(), byDepth);
    std::stable_sort(s.screen.begin(), s.screen.end(), byDepth);
}

void GlRenderer::render() {
    State& s = *state_;
    const gl::Api& gl = s.gl;
    const int width = window_.drawableWidth(), height = window_.drawableHeight();
    if (width <= 0 || height <= 0) return;  // minimised
    // The caches count uploads over their whole life; the difference at the end is this frame's
    // share. 40 before and 43 after means 3.
    const std::uint64_t meshUploads = s.meshes->uploads(), textureUploads = s.textures->uploads();
    // Reset only after the size check, so a minimised window keeps the figures of the last frame
    // drawn.
    s.stats = {};
    // Freeing comes before gathering, since the gathered frame holds pointers into the mesh cache.
    s.meshes->collect();
    s.textures->collect();
    s.targets->collect();
    gatherScene();

    gl.Enable(GL_DEPTH_TEST);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Front faces wind clockwise here, the reverse of GL's default; with the default, culling
    // would remove the visible sides.
    gl.FrontFace(GL_CW);
    gl.ActiveTexture(GL_TEXTURE0);
    const RenderSettings& look = *s.frame.settings;
    const Color light = s.frame.sunColor;
    // Without a sun the scene shows its colours as they are; with one, the sky lights upward
    // faces more than the ground lights downward ones.
    const bool sunlit = !(light == Color::black());
    // White from both sides makes the ambient term exactly 1, and the black sun adds nothing, so
    // the shader outputs the plain base colour before fog.
    const Color sky = sunlit ? look.ambientLight * kAmbientFromSky : Color::white();
    const Color ground = sunlit ? look.ambientLight * kAmbientFromGround : Color::white();
    const gl::LitShaders& shaders = QualitySettings::shadows() == ShadowQuality::Blobs ? s.plain : s.shader;
    for (const gl::LitShader* lit : shaders.both()) {
        gl.UseProgram(lit->program);
        gl.Uniform3f(lit->lightDirection, s.frame.towardsSun.x, s.frame.towardsSun.y, s.frame.towardsSun.z);
        gl.Uniform3f(lit->lightColor, light.r, light.g, light.b);
        gl.Uniform3f(lit->ambientSky, sky.r, sky.g, sky.b);
        gl.Uniform3f(lit->ambientGround, ground.r, ground.g, ground.b);
    }
    // The pass was constructed with the full shaders; this switches it to the set whose uniforms
    // were just filled.
    s.pass->useShaders(shaders);
    // Comes before any camera draws, because the offscreen ones use the lit shaders too.
    castShadows(sunlit);

    // Render textures first, so screen cameras show this frame's pictures in them.
    for (Camera* camera : s.offscreen) {
        // A target that cannot be bound skips its camera, and the texture keeps the pixels it had.
        if (!s.targets->bind(camera->targetTexture)) continue;
        s.pass->draw(*camera, s.frame, s.stats);
        // Grading comes before the read-back, so the texture's pixels hold the corrected picture.
        grade(*camera, camera->targetTexture->width(), camera->targetTexture->height());
        s.targets->readBack(camera->targetTexture);
    }
    // Back to the window: bind() left the last target's framebuffer and viewport in place.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, width, height);
    if (s.screen.empty()) {
        // glClear obeys the depth mask, so with writes switched off the old depth would survive.
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : s.screen) {
        // Follows the window's size every frame: 1280 x 720 gives 1.78.
        camera->aspect = static_cast<float>(width) / static_cast<float>(height);
        s.pass->draw(*camera, s.frame, s.stats);
        grade(*camera, width, height);
    }
    // An element buffer bound later would otherwise be recorded in the last mesh's vertex array.
    gl.BindVertexArray(0);
    s.stats.meshUploads = static_cast<int>(s.meshes->uploads() - meshUploads);
    s.stats.textureUploads = static_cast<int>(s.textures->uploads() - textureUploads);
    // The UI goes over whatever the cameras drew.
    gl::drawUi(world_, gl, window_.gles(), width, height);
}

void GlRenderer::castShadows(bool sunlit) {
    State& s = *state_;
    const gl::Api& gl = s.gl;
    // The map follows the first perspective camera drawn to the screen: the player's view.
    const Camera* eye = nullptr;
    // The list is already sorted, so this picks the perspective camera of lowest depth.
    for (const Camera* camera : s.screen)
        if (!camera->orthographic) {
            eye = camera;
            break;
        }
    const bool on = sunlit && eye && QualitySettings::shadows() == ShadowQuality::ShadowMap;
    if (on) s.shadows->render(*eye, s.frame, kShadowRadiusM, s.stats);
    // The textures are bound and the uniforms written even when shadows are off; the shader then
    // sees 0 in its switch and skips the map.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, s.shadows->texture());
    gl.ActiveTexture(GL_TEXTURE2);
    gl.BindTexture(GL_TEXTURE_2D, s.grain->texture());
    // Later texture binds go to the active unit; left at 2, they would replace the grain.
    gl.ActiveTexture(GL_TEXTURE0);
    for (const gl::LitShader* lit : s.shader.both()) {
        gl.UseProgram(lit->program);
        // The offset is in metres: 1.5 texels of 0.07 m come to about 0.1 m.
        gl.Uniform2f(lit->shadow, on ? 1.0f : 0.0f, s.shadows->texelM() * kShadowNormalOffsetTexels);
        gl.UniformMatrix4fv(lit->worldToShadow, 1, GL_FALSE, &s.shadows->worldToShadow().m[0][0]);
    }
}

void GlRenderer::grade(const Camera& camera, int width, int height) {
    const auto* correction = camera.getComponent<ColorCorrectionEffect>();
    const auto* curves = camera.getComponent<ColorCurvesEffect>();
    // An effect that is present but inactive is treated like a missing one, so apply() may receive
    // null for either or both.
    if (correction && !correction->isActiveAndEnabled()) correction = nullptr;
    if (curves && !curves->isActiveAndEnabled()) curves = nullptr;
    state_->grade.apply(correction, curves, width, height);
}

// Reads from the framebuffer currently bound, and returns an empty image when the window has no
// area.
Image GlRenderer::readPixels() const {
    Image image;
    image.width = window_.drawableWidth();
    image.height = window_.drawableHeight();
    if (image.empty()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.height));
    state_->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    state_->gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first: in an image 3 rows high, output row 0 comes from row 2.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(image.height - 1 - y)),
                    rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    // Blending leaves partial alpha in the back buffer; the screen shows it opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace skid
