// A small canvas drawn for real under a virtual X server: a rich-text label, a half-filled bar,
// a quarter-filled dial, a faded panel and a labelled button, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Builds small UI scenes, renders one frame of each into a real window and judges the result by
// counting pixels of a given colour inside screen rectangles. Layout is written in 1280x720
// reference units, while the expected rectangles and the counts are in 640x360 window pixels, so
// each length halves. The fixture opens the window, renderer, camera and canvas; a test then adds
// its widgets, calls drawFrame once and only afterwards reads pixels, because the counts work on
// the captured image.
constexpr int kWidth = 640, kHeight = 360;  // the reference 1280x720 at half scale
constexpr Color kBackground = Color::fromBytes(26, 26, 77);

struct Pixel {
    int r, g, b;
};
using PixelTest = std::function<bool(Pixel)>;

// The colour tests leave a margin for blended edges yet must not overlap the background: at (26,
// 26, 77) it fails black only because its blue is above 30.
bool white(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool yellow(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 90; }
bool red(Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool blue(Pixel p) { return p.b > 200 && p.r < 40 && p.g < 40; }
bool green(Pixel p) { return p.g > 150 && p.r < 40 && p.b < 40; }
bool black(Pixel p) { return p.r < 30 && p.g < 30 && p.b < 30; }

// Members are destroyed in reverse order, so the renderer goes before the window and world it was
// created from. Keep that order when adding fields.
class UiScreenshotTest : public ::testing::Test {
protected:
    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    Canvas* canvas = nullptr;
    Image shot;

    void SetUp() override {
        std::string error;
        window = Window::open({.title = "UI test", .width = kWidth, .height = kHeight}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::create(world, *window, error);
        ASSERT_TRUE(renderer) << error;
        world.setRenderer(renderer.get());
        world.setScreenSize(window->drawableWidth(), window->drawableHeight());
        // Pixel indexing and every expected rectangle assume exactly this size, so a window of
        // another size stops the test here.
        ASSERT_EQ(world.screenSize(), (Vec2{kWidth, kHeight}));

        auto* camera = GameObject::create("Camera")->addComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = kBackground;
        canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    }
    // The world outlives the renderer during destruction, so its pointer is cleared while the
    // renderer still exists.
    void TearDown() override { world.setRenderer(nullptr); }

    // The anchor also picks the corner of the box that position refers to: anchor (0, 1) with
    // position (40, -40) puts the top left corner 40 units in from the canvas's top left.
    RectTransform* box(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&parent, false);
        auto* rect = go->addComponent<RectTransform>();
        rect->place(anchor, position, size);
        return rect;
    }
    UiImage* plain(const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
        auto* image = box(name, canvas->transform(), anchor, position, size)->gameObject().addComponent<UiImage>();
        image->color = color;
        return image;
    }
    // A failed ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop before reading an image of the wrong size.
    void drawFrame() {
        world.step(1.0f / 60.0f);
        shot = renderer->readPixels();
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);
    }
    Pixel at(int x, int y) const {  // y from the bottom, like the UI
        // Image rows run from the top, so y is flipped: y = 0 reads row 359, which starts at byte
        // 359 * 640 * 4 = 919040. The point must lie inside the window.
        const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    /// How many pixels of `r` (screen pixels) pass `test`.
    int count(const Rect& r, const PixelTest& test) const {
        int n = 0;
        // The far edges are excluded, so a rect at x 170 with width 300 covers columns 170 to 469.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    static float area(const Rect& r) { return r.width * r.height; }
};

TEST_F(UiScreenshotTest, DrawsLabelsFillsGroupsAndButtonsWhereTheLayoutPutsThem) {
    auto* label = box("Title", canvas->transform(), {0, 1}, {40, -40}, {600, 120})->gameObject().addComponent<Text>();
    label->text = "<b>SKIDORA</b> <color=#ffdd00>UI</color>";
    label->fontSize = 72;

    UiImage* bar = plain("Bar", {0.5f, 0.5f}, {}, {600, 100}, Color::red());
    bar->filled = true;
    bar->setFillAmount(0.5f);

    UiImage* dial = plain("Dial", {1, 0}, {-40, 40}, {200, 200}, Color::blue());
    dial->filled = true;
    dial->fillMethod = FillMethod::Radial360;
    dial->setFillAmount(0.25f);

    UiImage* faded = plain("Faded", {1, 1}, {-40, -40}, {200, 100}, Color::white());
    faded->gameObject().addComponent<CanvasGroup>()->alpha = 0.5f;

    UiImage* button = plain("Button", {0, 0}, {40, 40}, {300, 100}, Color(0, 0.8f, 0));
    button->gameObject().addComponent<Button>()->targetGraphic = button;
    RectTransform* caption = box("Caption", button->transform(), {}, {}, {});
    // The caption is created with zero size and takes its extent from the button, which lets
    // MiddleCenter centre the text on the button.
    caption->stretch();
    auto* go = caption->gameObject().addComponent<Text>();
    go->text = "GO";
    go->fontSize = 60;
    go->color = Color::black();
    go->alignment = TextAnchor::MiddleCenter;

    ASSERT_NO_FATAL_FAILURE(drawFrame());

    const Rect title = label->getComponent<RectTransform>()->screenRect();
    // In reference units the left edge is 40 and the bottom is 720 - 40 - 120 = 560; halved, that
    // gives 20 and 280.
    EXPECT_EQ(title, (Rect{20, 280, 300, 60}));
    const int whiteInTitle = count(title, white), yellowInTitle = count(title, yellow);
    EXPECT_GT(whiteInTitle, area(title) * 0.02f) << "the bold word";
    EXPECT_GT(yellowInTitle, area(title) * 0.005f) << "the coloured word";
    // Upper-left aligned: nothing in the bottom third of the label's rect.
    EXPECT_EQ(count({title.x, title.y, title.width, 18}, [](Pixel p) { return white(p) || yellow(p); }), 0);
    // No label colour anywhere outside it and the faded panel.
    const Rect fadedRect = faded->getComponent<RectTransform>()->screenRect();
    const int whiteEverywhere = count({0, 0, kWidth, kHeight}, white) - count(fadedRect, white);
    EXPECT_EQ(whiteEverywhere, whiteInTitle);

    const Rect barRect = bar->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(barRect, (Rect{170, 155, 300, 50}));
    // The bar covers 15000 pixels, so the tolerance of 0.01 allows 150 pixels, or three columns,
    // either way.
    EXPECT_NEAR(count(barRect, red) / area(barRect), 0.5f, 0.01f);
    // Counting starts at column 321, one past the middle, so a blended boundary column cannot fail
    // the check.
    EXPECT_EQ(count({barRect.x + barRect.width * 0.5f + 1, barRect.y, barRect.width * 0.5f - 1, barRect.height}, red), 0)
        << "a horizontal fill grows from the left";

    const Rect dialRect = dial->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(dialRect, (Rect{520, 20, 100, 100}));
    const Rect topRight{dialRect.x + 50, dialRect.y + 50, 50, 50};
    EXPECT_NEAR(count(dialRect, blue) / area(dialRect), 0.25f, 0.02f);
    // Together with the total above this fixes the direction: at least 2400 of no more than 2700
    // blue pixels lie in the top right quadrant.
    EXPECT_GT(count(topRight, blue) / area(topRight), 0.96f) << "a quarter turn clockwise from the top";

    const Pixel mid = at(static_cast<int>(fadedRect.center().x), static_cast<int>(fadedRect.center().y));
    // Half white over the background gives (255 + 26) / 2 = 140 for red and 166 for blue; the
    // tolerance of 6 absorbs rounding.
    EXPECT_NEAR(mid.r, (255 + 26) / 2, 6) << "half the group's alpha over the background";
    EXPECT_NEAR(mid.b, (255 + 77) / 2, 6);

    const Rect buttonRect = button->getComponent<RectTransform>()->screenRect();
    // The caption covers part of the button, so green only has to fill 60 percent of it.
    EXPECT_GT(count(buttonRect, green) / area(buttonRect), 0.6f);
    EXPECT_GT(count(buttonRect, black), 150) << "the caption";
    EXPECT_EQ(count({buttonRect.x, buttonRect.y, 40, buttonRect.height}, black), 0) << "the caption is centred";
}

TEST_F(UiScreenshotTest, SpritesShowRightWayUpAndHigherCanvasesDrawOnTop) {
    // Top half red, bottom half blue (pixel rows count up from the bottom).
    auto texture = std::make_shared<Texture2D>(4, 4, Color::blue());
    for (int x = 0; x < 4; ++x)
        for (int y = 2; y < 4; ++y) texture->setPixel(x, y, Color::red());
    // The older canvas sorts above a newer one.
    canvas->sortingOrder = 1;
    // On screen the cover spans x 150 to 250 and y 0 to 100, overlapping the right part of the
    // picture's lower half, which spans 0 to 200 both ways.
    UiImage* cover = plain("Cover", {0, 0}, {300, 0}, {200, 200}, Color(0, 0.8f, 0));
    auto* below = GameObject::create("Below")->addComponent<Canvas>();
    auto* picture = box("Picture", below->transform(), {0, 0}, {0, 0}, {400, 400})->gameObject().addComponent<UiImage>();
    picture->sprite = Sprite::create(texture);

    ASSERT_NO_FATAL_FAILURE(drawFrame());
    // The samples stay left of the cover and away from y = 100, where the red and blue halves
    // meet.
    EXPECT_GT(count({0, 130, 140, 60}, red), 140 * 60 * 0.95f);
    EXPECT_GT(count({0, 10, 140, 60}, blue), 140 * 60 * 0.95f);
    EXPECT_GT(count({155, 10, 40, 80}, green), 40 * 80 * 0.95f) << "the cover is drawn over the picture";
    EXPECT_EQ(cover->getComponent<RectTransform>()->screenRect(), (Rect{150, 0, 100, 100}));
}

TEST_F(UiScreenshotTest, AHiddenCanvasDrawsNothing) {
    plain("Panel", {0.5f, 0.5f}, {}, {400, 400}, Color::red());
    // Only the canvas object is switched off; the camera is a separate object. Left active, the
    // panel would cover 200 by 200 pixels in red.
    canvas->gameObject().setActive(false);
    ASSERT_NO_FATAL_FAILURE(drawFrame());
    EXPECT_EQ(count({0, 0, kWidth, kHeight}, red), 0);
}

}  // namespace
}  // namespace skid
