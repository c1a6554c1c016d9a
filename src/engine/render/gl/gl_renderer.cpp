#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/gl/camera_matrices.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/window/window.h"
#include "platform/render.h"

namespace skid {

namespace {

// Stands in for the sky a Skybox clear would show until there is a sky to draw.
constexpr Color kSkyColor = Color::fromBytes(150, 190, 230);
constexpr Vec3 kAmbient = {0.38f, 0.40f, 0.45f};
// Fog starts this far into the clip range, so distant ground fades into the clear colour.
constexpr float kFogStartFraction = 0.35f;

struct Draw {
    const gl::GpuMesh* mesh;
    Mat4 model;
    Material* material;
    float distance;
};

std::array<float, 9> normalMatrix(const Mat4& model) {
    const Mat4 inverse = model.inverse();
    std::array<float, 9> out{};
    // The inverse transposed, as GL's column-major 3x3.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[static_cast<std::size_t>(c * 3 + r)] = inverse.m[r][c];
    return out;
}

}  // namespace

struct GlRenderer::State {
    gl::Api gl;
    gl::LitShader shader;
    std::unique_ptr<gl::MeshCache> meshes;
    std::unique_ptr<gl::TextureCache> textures;
};

std::unique_ptr<GlRenderer> GlRenderer::create(World& world, Window& window, std::string& error) {
    auto state = std::make_unique<State>();
    const char* missing = nullptr;
    if (!gl::loadApi(state->gl, window.loader(), &missing)) {
        error = std::string("the GL context has no ") + missing;
        return nullptr;
    }
    if (!gl::buildLitShader(state->gl, window.gles(), state->shader, error)) return nullptr;
    state->meshes = std::make_unique<gl::MeshCache>(state->gl);
    state->textures = std::make_unique<gl::TextureCache>(state->gl);
    return std::unique_ptr<GlRenderer>(new GlRenderer(world, window, std::move(state)));
}

GlRenderer::GlRenderer(World& world, Window& window, std::unique_ptr<State> state)
    : world_(world), window_(window), state_(std::move(state)) {}

GlRenderer::~GlRenderer() {
    state_->meshes.reset();
    state_->textures.reset();
    state_->gl.DeleteProgram(state_->shader.program);
}

void GlRenderer::render() {
    const gl::Api& gl = state_->gl;
    const gl::LitShader& shader = state_->shader;
    const int width = window_.drawableWidth(), height = window_.drawableHeight();
    if (width <= 0 || height <= 0) return;  // minimised
    state_->meshes->collect();
    state_->textures->collect();

    std::vector<Camera*> cameras;
    const Light* sun = nullptr;
    for (GameObject* go : world_.objects()) {
        if (!go->activeInHierarchy()) continue;
        for (Camera* camera : go->getComponents<Camera>())
            if (camera->enabled() && !camera->targetTexture) cameras.push_back(camera);
        if (!sun)
            if (const Light* light = go->getComponent<Light>(); light && light->enabled() && light->type == LightType::Directional)
                sun = light;
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    gl.Viewport(0, 0, width, height);
    gl.DepthMask(GL_TRUE);
    if (cameras.empty()) {
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    gl.Enable(GL_DEPTH_TEST);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);
    gl.UseProgram(shader.program);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Uniform1i(shader.mainTex, 0);
    if (sun) {
        const Vec3 towardsSun = -sun->transform().forward();
        const Color c = sun->color * sun->intensity;
        gl.Uniform3f(shader.lightDirection, towardsSun.x, towardsSun.y, towardsSun.z);
        gl.Uniform3f(shader.lightColor, c.r, c.g, c.b);
        gl.Uniform3f(shader.ambient, kAmbient.x, kAmbient.y, kAmbient.z);
    } else {
        // Nothing lights the scene: show its colours as they are.
        gl.Uniform3f(shader.lightColor, 0, 0, 0);
        gl.Uniform3f(shader.ambient, 1, 1, 1);
    }

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    std::vector<Draw> opaque, translucent;
    for (Camera* camera : cameras) {
        const Transform& eye = camera->transform();
        const Vec3 eyePosition = eye.position();
        Color clearColor = camera->clearFlags == CameraClear::Skybox ? kSkyColor : camera->backgroundColor;
        GLbitfield clear = 0;
        if (camera->clearFlags == CameraClear::Skybox || camera->clearFlags == CameraClear::SolidColor)
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        else if (camera->clearFlags == CameraClear::DepthOnly)
            clear = GL_DEPTH_BUFFER_BIT;
        gl.DepthMask(GL_TRUE);
        gl.ClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
        if (clear) gl.Clear(clear);

        const Mat4 viewProjection = gl::projectionFor(*camera, aspect) * gl::viewMatrix(eyePosition, eye.rotation());
        gl.UniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
        gl.Uniform3f(shader.cameraPosition, eyePosition.x, eyePosition.y, eyePosition.z);
        // A camera that keeps what earlier ones drew has no single colour to fade into.
        const bool fogged = clear & GL_COLOR_BUFFER_BIT;
        const float far = std::max(camera->farClip, 1.0f);
        gl.Uniform3f(shader.fogColor, clearColor.r, clearColor.g, clearColor.b);
        gl.Uniform2f(shader.fogRange, fogged ? far * kFogStartFraction : far * 2.0f, fogged ? far : far * 3.0f);

        opaque.clear();
        translucent.clear();
        for (GameObject* go : world_.objects()) {
            if (!go->activeInHierarchy() || !camera->drawsLayer(go->layer())) continue;
            const MeshRenderer* renderer = go->getComponent<MeshRenderer>();
            const MeshFilter* filter = go->getComponent<MeshFilter>();
            if (!renderer || !renderer->enabled() || !filter || !filter->mesh) continue;
            const gl::GpuMesh* mesh = state_->meshes->get(filter->mesh);
            if (!mesh) continue;
            const Mat4 model = go->transform().localToWorldMatrix();
            const Vec3 scale = go->transform().lossyScale();
            const float radius =
                mesh->localRadius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            const float distance = Vec3::distance(model.multiplyPoint(mesh->localCentre), eyePosition);
            if (distance - radius > camera->cullDistance(go->layer())) continue;
            Material* material = renderer->material(0);
            const bool seeThrough = mesh->translucent || (material && material->color().a < 1.0f);
            (seeThrough ? translucent : opaque).push_back({mesh, model, material, distance});
        }
        // Far to near, so see-through surfaces blend over whatever lies behind them.
        std::sort(translucent.begin(), translucent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

        const auto draw = [&](const Draw& d) {
            const Color tint = d.material ? d.material->color() : Color::white();
            const auto normals = normalMatrix(d.model);
            gl.UniformMatrix4fv(shader.model, 1, GL_FALSE, &d.model.m[0][0]);
            gl.UniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, normals.data());
            gl.Uniform4f(shader.color, tint.r, tint.g, tint.b, tint.a);
            gl.BindTexture(GL_TEXTURE_2D, state_->textures->get(d.material ? d.material->mainTexture() : nullptr));
            gl.BindVertexArray(d.mesh->vertexArray);
            gl.DrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        };
        gl.Disable(GL_BLEND);
        for (const Draw& d : opaque) draw(d);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        for (const Draw& d : translucent) draw(d);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
    gl.BindVertexArray(0);
}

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
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(image.height - 1 - y)),
                    rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    // Blending leaves partial alpha in the back buffer; the screen shows it opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace skid
