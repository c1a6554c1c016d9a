// A GL renderer in a small real window over an empty world, with helpers that lay plain
// meshes and read the screen back: the fixture of the renderer's pixel tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#include "platform/render.h"

namespace skid {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::open({.title = "render test", .width = 320, .height = 180}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::create(*world, *window, error);
        ASSERT_TRUE(renderer) << error;
        world->setRenderer(renderer.get());
    }
    void TearDown() override {
        world->setRenderer(nullptr);
        renderer.reset();
        window.reset();
    }

    void frame() { world->step(1.0f / 60.0f); }
    const gl::FrameStats& stats() const { return renderer->lastFrameStats(); }
    /// The screen at (x, y) as shares of its width and height from the top left.
    Color screen(float x, float y) const {
        const Image image = renderer->readPixels();
        const int px = static_cast<int>(x * (image.width - 1)), py = static_cast<int>(y * (image.height - 1));
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4];
        return Color::fromBytes(p[0], p[1], p[2], p[3]);
    }

    Camera* camera(CameraClear clear, float depth, std::uint32_t mask = ~0u, Color background = Color::black()) {
        auto* c = GameObject::create("Camera")->addComponent<Camera>();
        c->clearFlags = clear;
        c->depth = depth;
        c->cullingMask = mask;
        c->backgroundColor = background;
        return c;
    }

    /// A square facing a camera at the origin that looks along +z, with texture coordinates.
    MeshRenderer* quad(Vec3 centre, float halfWidth, float halfHeight, Color color, int layer = 0) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-halfWidth, -halfHeight, 0}, {-halfWidth, halfHeight, 0}, {halfWidth, halfHeight, 0}, {halfWidth, -halfHeight, 0}};
        mesh->normals.assign(4, Vec3::back());
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};  // clockwise as the camera sees it
        return meshObject(centre, mesh, color, layer);
    }
    MeshRenderer* meshObject(Vec3 position, std::shared_ptr<Mesh> mesh, Color color, int layer = 0) {
        GameObject* go = GameObject::create("Quad");
        go->setLayer(layer);
        go->transform().setPosition(position);
        go->addComponent<MeshFilter>()->mesh = std::move(mesh);
        auto material = std::make_shared<Material>();
        material->setColor(color);
        auto* renderer = go->addComponent<MeshRenderer>();
        renderer->materials.push_back(material);
        return renderer;
    }

    std::unique_ptr<World> world = std::make_unique<World>(WorldOptions{.headless = false});
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

inline void expectNear(Color actual, Color expected, const std::string& what, float tolerance = 0.04f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

}  // namespace skid
