// A stamp of colour C at texture coordinate (u, v) lands on the matching canvas pixel, shows on
// the car, and survives the bake. Built twice: headless, and with the GL renderer in a window
// (run under a virtual X server), where the canvas must hold the very same pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/paint/painter_fixture.h"
#include "game/paint/texture_export.h"
#include "platform/time.h"

#ifndef SKID_PAINT_WINDOWED
#include <fstream>
#include <iterator>

#include "engine/store/temp_folder.h"
#endif

#ifdef SKID_PAINT_WINDOWED
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#endif

namespace skid {
namespace {

class PainterBakeTest : public testing::PainterTest {
protected:
    void SetUp() override {
        // The car's body shows the live canvas, as in paint mode.
        auto* shown = world().find("Body");
        auto* bodyMesh = shown->getComponent<MeshCollider>()->mesh().get();
        shown->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(*bodyMesh);
        auto material = std::make_shared<Material>("Body");
        material->setMainTexture(painter->canvasTexture);
        shown->addComponent<MeshRenderer>()->materials.push_back(material);
        // Only the paint camera draws the screen; the canvas rig sits outside its view.
        painter->sceneCamera->clearFlags = CameraClear::SolidColor;
        painter->sceneCamera->backgroundColor = Color::black();
#ifdef SKID_PAINT_WINDOWED
        std::string error;
        window = Window::open({.title = "paint test", .width = 1280, .height = 720}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::create(world(), *window, error);
        ASSERT_TRUE(renderer) << error;
        world().setRenderer(renderer.get());
#endif
    }
    void TearDown() override {
#ifdef SKID_PAINT_WINDOWED
        world().setRenderer(nullptr);
        renderer.reset();
        window.reset();
#endif
    }

    void stroke(Vec2 uv, Color color) {
        painter->brushColor = color;
        pointer(pointerAtUv(uv.x, uv.y), true, 2);
        pointer(pointerAtUv(uv.x, uv.y), false);
    }
    Color canvasAt(Vec2 uv) const {
        const Texture2D& canvas = *painter->canvasTexture;
        return canvas.getPixel(static_cast<int>(uv.x * canvas.width()), static_cast<int>(uv.y * canvas.height()));
    }

#ifdef SKID_PAINT_WINDOWED
    /// What the window shows at window pixel `at` (y up).
    Color screenAt(Vec2 at) const {
        const Image image = renderer->readPixels();
        const int x = static_cast<int>(at.x), y = image.height - 1 - static_cast<int>(at.y);
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return Color::fromBytes(p[0], p[1], p[2], p[3]);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
#endif
};

TEST_F(PainterBakeTest, AStampOfColourCAtUvLandsOnItsCanvasPixelAndSurvivesTheBake) {
    const Color c = Color::fromBytes(210, 30, 120);
    const Vec2 uv{0.25f, 0.75f};
    stroke(uv, c);
    EXPECT_EQ(canvasAt(uv), c);
    EXPECT_EQ(canvasAt({0.75f, 0.25f}), Color::white()) << "the skin elsewhere";
#ifdef SKID_PAINT_WINDOWED
    const Color shown = screenAt(pointerAtUv(uv.x, uv.y));
    EXPECT_NEAR(shown.r, c.r, 0.03f);
    EXPECT_NEAR(shown.g, c.g, 0.03f);
    EXPECT_NEAR(shown.b, c.b, 0.03f) << "the car shows the stamp";
#endif

    // Two stamps at one point: the later covers the earlier.
    const Color later = Color::fromBytes(20, 200, 60);
    stroke({0.6f, 0.4f}, Color::blue());
    stroke({0.6f, 0.4f}, later);
    EXPECT_EQ(canvasAt({0.6f, 0.4f}), later);

    pointer(offBody(), false);  // the cursor leaves the canvas
    const Image before = painter->canvasTexture->image();
    const std::shared_ptr<Texture2D> baked = painter->saveTexture2D();
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->width(), 64);
    EXPECT_EQ(baked->getPixel(16, 48), c);
    EXPECT_EQ(scene->material->mainTexture(), baked);
    EXPECT_EQ(scene->material->color(), Color::white());
    for (std::size_t i = 0; i < before.rgba.size(); ++i) {
        ASSERT_EQ(baked->image().rgba[i], i % 4 == 3 ? 255 : before.rgba[i]) << "byte " << i;
    }
    EXPECT_TRUE(painter->saving);
    frames(1);
    EXPECT_EQ(containerChildren(), 0) << "every stamp and group destroyed";
    EXPECT_EQ(painter->canvasTexture->image().rgba, before.rgba) << "the quad shows the same picture";
    EXPECT_EQ(painter->actions.size(), 3u) << "the bake leaves the history to the paint screen";
    EXPECT_EQ(painter->lastZpos, Vec3{});

    stroke({0.5f, 0.5f}, Color::red());
    EXPECT_EQ(containerChildren(), 1) << "a group opens, but no stamp while saving";
    EXPECT_EQ(scene->container->child(0)->childCount(), 0);
    seconds(0.15f);
    EXPECT_FALSE(painter->saving);
    stroke({0.5f, 0.5f}, Color::red());
    EXPECT_EQ(canvasAt({0.5f, 0.5f}), Color::red());
}

#ifndef SKID_PAINT_WINDOWED
TEST_F(PainterBakeTest, WithSaveToPcTheBakeAlsoGoesToItsFile) {
    test::TempFolder folder;
    Application::setPersistentDataPath(folder.str());
    stroke({0.25f, 0.75f}, Color::green());
    painter->saveToPC = true;
    painter->saveTexture2D();
    std::ifstream file(folder.path() / kUserCanvasFolder / kBakeFileName, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    Texture2D written;
    ASSERT_TRUE(written.loadImage(png));
    EXPECT_EQ(written.width(), 64);
    EXPECT_EQ(written.getPixel(16, 48), Color::green());
}
#endif

}  // namespace
}  // namespace skid
