// Rect transforms inside their parents, and canvases scaling with the screen.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace skid {
namespace {

using testing::UiTest;

// These tests set anchors, pivots and sizes, then compare the computed rectangles with figures
// worked out by hand. The first ones need no scene and call the rectangle maths directly; the
// later ones use the fixture's canvas and change the screen size under it. Rectangles are checked
// both in canvas units and in screen pixels, which differ by the canvas scale factor. The y axis
// points up, so an anchor of 1 is the top edge.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct Placement {
    const char* name;
    Rect parent;
    // Anchors are fractions of the parent and the pivot is a fraction of the element itself.
    // `size` is added to the span between the anchors, so a negative value shrinks a stretched
    // element.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

TEST(RectLayoutTest, AnchorsPivotsAndStretching) {
    const Rect parent{0, 0, 400, 200};
    // In the last case the anchors span x from 100 to 300, giving a width of 200. The pivot is the
    // right edge, placed at 300 + 10 = 310, so x is 110. The height is 200 - 50 = 150.
    const Placement cases[] = {
        {"centred default", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {150, 50, 100, 100}},
        {"inside a moved parent", {100, 50, 400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {250, 100, 100, 100}},
        {"top left", parent, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {10, 170, 50, 20}},
        {"bottom right", parent, {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {365, 5, 30, 30}},
        {"pivot at a corner moves the rect, not the anchor", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {60, 40}, {220, 110, 60, 40}},
        {"full stretch with an inset", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
        {"a bar along the top", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 40}, {10, 155, 380, 40}},
        {"part stretch, pivot right", parent, {0.25f, 0}, {0.75f, 1}, {1, 0}, {10, 0}, {0, -50}, {110, 0, 200, 150}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        expectRect(rt.rectIn(c.parent), c.expected);
    }
}

TEST(RectLayoutTest, ContainsItsEdgesAndNothingWhenEmpty) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains({10, 20}));
    // The far corner counts as inside: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r.contains({40, 60}));
    EXPECT_FALSE(r.contains({40.01f, 30}));
    EXPECT_FALSE(r.contains({20, 19.99f}));
    EXPECT_FALSE((Rect{10, 10, 0, 5}.contains({10, 10})));
    // A width of -4 is not turned round to cover 6 to 10, so x = 8 is outside.
    EXPECT_FALSE((Rect{10, 10, -4, 5}.contains({8, 12})));
}

struct Screen {
    Vec2 pixels;
    // 0 follows the screen's width, 1 its height, and values between blend the two.
    float match;
    float scale;
};

TEST_F(UiTest, CanvasScalesWithTheScreenAndCornerAnchorsFollowIt) {
    RectTransform* corner = box("corner", root(), {});
    corner->place({1, 1}, {-20, -20}, {100, 50});
    // The blend is geometric: at 2560x720 the width ratio is 2 and the height ratio 1, so a match
    // of 0.5 gives the square root of 2, not 1.5.
    const Screen screens[] = {
        {{1280, 720}, 0.5f, 1.0f},  {{640, 360}, 0.5f, 0.5f},   {{1920, 1080}, 0.5f, 1.5f},
        {{2560, 720}, 0.0f, 2.0f},  {{2560, 720}, 1.0f, 1.0f},  {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)}, {{800, 1280}, 1.0f, 1280.0f / 720.0f},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.pixels.x) + "x" + std::to_string(s.pixels.y) + " match " + std::to_string(s.match));
        world().setScreenSize(static_cast<int>(s.pixels.x), static_cast<int>(s.pixels.y));
        canvas->matchWidthOrHeight = s.match;
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x * s.scale, s.pixels.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y * s.scale, s.pixels.y, 1e-2f);
        // Pinned to the top right: 20 units in from both edges whatever the screen.
        const Rect r = corner->screenRect();
        // At 1920x1080 the scale is 1.5, so the right edge lies at 1920 - 30 = 1890.
        EXPECT_NEAR(r.max().x, s.pixels.x - 20 * s.scale, 1e-2f);
        EXPECT_NEAR(r.max().y, s.pixels.y - 20 * s.scale, 1e-2f);
        EXPECT_NEAR(r.width, 100 * s.scale, 1e-2f);
    }
}

TEST_F(UiTest, TheTransformsLocalPositionAndScaleMoveAndSizeTheElement) {
    RectTransform* label = box("label", root(), {});
    label->place({0.5f, 0.5f}, {0, 0}, {200, 40});
    label->transform().setLocalPosition({10, 30, 0});  // a floating label on its way up
    label->transform().setLocalScale({0.5f, 2.0f, 1.0f});
    // Scaling works about the centred pivot: 200x40 becomes 100x80, so half of each is taken off
    // the moved centre.
    expectRect(label->canvasRect(), {640 + 10 - 50, 360 + 30 - 40, 100, 80});
}

TEST_F(UiTest, BadScreenOrReferenceSizesLeaveTheScaleAlone) {
    world().setScreenSize(0, 0);  // minimised
    EXPECT_EQ(world().screenSize(), (Vec2{1280, 720}));
    // A zero width gives no usable ratio, so the scale must stay at 1.
    canvas->referenceResolution = {0, 720};
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(UiTest, ChildrenLayOutInTheNearestRectAboveThemPastPlainObjects) {
    // Half the reference size, so canvas units and pixels differ by a factor of 0.5 in the checks
    // below.
    world().setScreenSize(640, 360);
    RectTransform* panel = box("panel", root(), {});
    panel->anchorMin = {0.5f, 0};
    panel->anchorMax = {1, 1};
    panel->pivot = {0, 0};
    panel->anchoredPosition = {};
    panel->sizeDelta = {};  // the right half of the canvas
    GameObject* group = GameObject::create("plain group");
    group->transform().setParent(&panel->transform(), false);
    RectTransform* child = box("child", group->transform(), {});
    // An inset of 10 on every side turns the panel's 640x720 into 620x700, starting at x = 650.
    child->stretch(10);

    expectRect(panel->canvasRect(), {640, 0, 640, 720});
    expectRect(child->canvasRect(), {650, 10, 620, 700});
    expectRect(child->screenRect(), {325, 5, 310, 350});
    EXPECT_EQ(child->canvas(), canvas);

    // A canvas lower down is a root of its own: it fills the screen, whatever is above it.
    auto* inner = GameObject::create("inner canvas");
    inner->transform().setParent(&child->transform(), false);
    auto* innerCanvas = inner->addComponent<Canvas>();
    RectTransform* innerBox = box("in inner", inner->transform(), {});
    innerBox->stretch();
    EXPECT_EQ(innerBox->canvas(), innerCanvas);
    expectRect(innerBox->screenRect(), {0, 0, 640, 360});
}

}  // namespace
}  // namespace skid
