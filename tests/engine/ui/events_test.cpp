// The event system: which graphic the pointer hits, and who hears the press, drag and click.
#include <gtest/gtest.h>

#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

namespace skid {
namespace {

using Events = std::vector<std::string>;

class EventsTest : public testing::UiTest {
protected:
    Graphic* hitAt(Vec2 p) { return raycast(world().ui().canvasesInDrawOrder(), p); }
};

TEST_F(EventsTest, TopmostGraphicWins) {
    // Created first but sorted above: wins where it overlaps.
    Canvas* overlay = makeCanvas("Overlay", 5);
    UiImage* popup = image("popup", overlay->transform(), {140, 140, 20, 20});
    UiImage* back = image("back", root(), {0, 0, 400, 400});
    UiImage* badge = image("badge", back->transform(), {0, 0, 50, 50});
    UiImage* front = image("front", root(), {100, 100, 100, 100});
    UiImage* hidden = image("hidden", root(), {300, 300, 50, 50});
    hidden->gameObject().setActive(false);
    UiImage* ghost = image("ghost", root(), {300, 0, 50, 50});
    ghost->raycastTarget = false;
    UiImage* off = image("off", root(), {0, 300, 50, 50});
    off->setEnabled(false);

    struct Case {
        Vec2 at;
        Graphic* expected;
    };
    const Case cases[] = {
        {{150, 150}, popup},  // higher sorting order
        {{110, 110}, front},  // later sibling over the earlier one
        {{20, 20}, badge},    // child over its parent
        {{320, 320}, back},   // inactive object
        {{320, 20}, back},    // not a raycast target
        {{20, 320}, back},    // disabled graphic
        {{500, 500}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(hitAt(c.at), c.expected);
    }

    overlay->setEnabled(false);
    EXPECT_EQ(hitAt({150, 150}), front);
}

// What the hit test found is kept between frames; every change to the tree must still show.
TEST_F(EventsTest, HitTestSeesTheTreeChangeAfterItWasFirstMade) {
    UiImage* back = image("back", root(), {0, 0, 200, 200});
    UiImage* front = image("front", root(), {0, 0, 100, 100});
    ASSERT_EQ(hitAt({50, 50}), front);

    front->transform().setAsFirstSibling();  // now drawn first, under back
    EXPECT_EQ(hitAt({50, 50}), back);

    RectTransform* panel = box("panel", root(), {0, 0, 200, 200});
    front->transform().setParent(&panel->transform(), false);  // after back again, inside panel
    EXPECT_EQ(hitAt({50, 50}), front);

    auto* group = panel->gameObject().addComponent<CanvasGroup>();
    group->alpha = 0.25f;
    float alpha = -1.0f;
    forEachGraphic(*canvas, [&](const UiVisit& v) {
        if (&v.graphic == front) alpha = v.alpha;
    });
    EXPECT_FLOAT_EQ(alpha, 0.25f);

    panel->gameObject().addComponent<Canvas>();  // a nested canvas draws (and is hit) on its own
    EXPECT_EQ(hitAt({50, 50}), front);
    std::vector<Graphic*> outer;
    forEachGraphic(*canvas, [&](const UiVisit& v) { outer.push_back(&v.graphic); });
    EXPECT_EQ(outer, std::vector<Graphic*>{back});

    UiImage* late = image("late", root(), {0, 0, 60, 60});
    EXPECT_EQ(hitAt({30, 30}), front);  // the nested canvas sorts with the outer one, created later
    panel->gameObject().setActive(false);
    EXPECT_EQ(hitAt({30, 30}), late);
    GameObject::destroy(&late->gameObject());
    frames(1);
    EXPECT_EQ(hitAt({30, 30}), back);
}

TEST_F(EventsTest, PointerOverUiFollowsThePointerEachFrame) {
    image("button", root(), {100, 100, 50, 50});
    pointer({120, 120}, false);
    EXPECT_TRUE(EventSystem::isPointerOverUi());
    pointer({300, 300}, true);
    EXPECT_FALSE(EventSystem::isPointerOverUi());
    // A read-out over the game is not UI the pointer stops at, so a swipe there still counts.
    box("score", root(), {280, 280, 100, 40})->gameObject().addComponent<Text>()->text = "1250";
    pointer({300, 300}, true);
    EXPECT_FALSE(EventSystem::isPointerOverUi());
}

TEST_F(EventsTest, PressDragReleaseAndClickReachTheNearestHandlerAbove) {
    UiImage* pad = image("pad", root(), {100, 100, 100, 100});
    recorder(pad->gameObject());
    // A label on the pad that catches the pointer is hit, and the pad hears it.
    auto* label = box("label", pad->transform(), {10, 10, 80, 20})->gameObject().addComponent<Text>();
    label->raycastTarget = true;
    UiImage* other = image("other", root(), {300, 100, 100, 100});
    recorder(other->gameObject());

    pointer({120, 120}, true);
    ASSERT_EQ(hitAt({120, 120}), label);
    pointer({120, 120}, true);  // no move, no drag
    pointer({150, 130}, true);
    pointer({150, 130}, false);
    EXPECT_EQ(events, (Events{"pad.down", "pad.drag 30", "pad.up", "pad.click"}));

    // Let go over something else: the release still goes to the pad, the click to nobody.
    events.clear();
    pointer({120, 120}, true);
    pointer({320, 120}, true);
    pointer({320, 120}, false);
    EXPECT_EQ(events, (Events{"pad.down", "pad.drag 200", "pad.up"}));

    // A press that starts on nothing is nobody's, even when it ends on a handler.
    events.clear();
    pointer({600, 600}, true);
    pointer({120, 120}, true);
    pointer({120, 120}, false);
    EXPECT_TRUE(events.empty());
}

TEST_F(EventsTest, CanvasGroupsDecideWhatTakesAndBlocksThePointer) {
    auto* below = control<Button>("below", root(), {0, 0, 200, 200});
    int belowClicks = 0, aboveClicks = 0;
    below->addListener([&] { ++belowClicks; });
    RectTransform* panel = box("panel", root(), {0, 0, 200, 200});
    auto* group = panel->gameObject().addComponent<CanvasGroup>();
    auto* above = control<Button>("above", panel->transform(), {50, 50, 100, 100});
    above->addListener([&] { ++aboveClicks; });

    group->interactable = false;  // still in the way, but deaf
    click({100, 100});
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_TRUE(EventSystem::isPointerOverUi());

    group->blocksRaycasts = false;  // the pointer passes through to what lies below
    click({100, 100});
    EXPECT_EQ(belowClicks, 1);

    group->interactable = group->blocksRaycasts = true;
    group->setEnabled(false);  // a disabled group has no say
    group->interactable = false;
    click({100, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(EventsTest, ButtonTintsItsStateAndIsNotClickedWhenDisabled) {
    auto* button = control<Button>("button", root(), {100, 100, 100, 50});
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    UiImage* picture = button->targetGraphic.get();

    pointer({150, 120}, true);
    EXPECT_EQ(picture->stateTint(), button->colors.pressedColor);
    pointer({150, 120}, false);
    EXPECT_EQ(picture->stateTint(), button->colors.normalColor);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    pointer({150, 120}, true);
    EXPECT_EQ(picture->stateTint(), button->colors.disabledColor);
    pointer({150, 120}, false);
    EXPECT_EQ(clicks, 1) << "a disabled button is not clicked";
}

TEST_F(EventsTest, PressingAControlFocusesItAndPressingNothingDropsTheFocus) {
    auto* first = control<Button>("first", root(), {0, 0, 100, 100});
    auto* locked = control<Button>("locked", root(), {200, 0, 100, 100});
    locked->interactable = false;
    click({50, 50});
    EXPECT_EQ(EventSystem::currentSelected(), first);
    click({250, 50});
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
    click({50, 50});
    first->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
}

}  // namespace
}  // namespace skid
