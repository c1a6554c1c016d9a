// The swipe recogniser on scripted pointer drags: the eight directions and a touch, one gesture
// per press, and the gate that drops a press.
#include <ostream>
#include <gtest/gtest.h>

#include <vector>

#include "platform/swipe.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class SwipeTest : public testing::WorldTest {
protected:
    SwipeTest() {
        world().build([&] {
            swipe = GameObject::create("SwipeController")->addComponent<SwipeController>();
            swipe->minSwipePixels = 50.0f;
            swipe->setSwipeCallback([this](SwipeDirection d) { seen.push_back(d); });
        });
        frames(1);
    }

    SwipeController* swipe = nullptr;
    std::vector<SwipeDirection> seen;
};

struct DragCase {
    const char* name;
    Vec2 delta;  // pixels, y up
    SwipeDirection expected;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class SwipeDirectionTest : public SwipeTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SwipeDirectionTest, ReportsTheDragOnceOnRelease) {
    drag({400, 300}, GetParam().delta);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], GetParam().expected);
    EXPECT_FALSE(swipe->tracking());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeDirectionTest,
    ::testing::Values(DragCase{"Up", {0, 120}, SwipeDirection::Up}, DragCase{"Down", {8, -120}, SwipeDirection::Down},
                      DragCase{"Left", {-120, 10}, SwipeDirection::Left}, DragCase{"Right", {120, -10}, SwipeDirection::Right},
                      DragCase{"UpRight", {90, 90}, SwipeDirection::UpRight},
                      DragCase{"DownRight", {90, -80}, SwipeDirection::DownRight},
                      DragCase{"DownLeft", {-80, -90}, SwipeDirection::DownLeft},
                      DragCase{"UpLeft", {-90, 90}, SwipeDirection::UpLeft},
                      // Just past the edge between the up and up-right sectors (67.5 degrees).
                      DragCase{"SteepUpRight", {46, 110}, SwipeDirection::UpRight},
                      DragCase{"NearlyUp", {40, 110}, SwipeDirection::Up},
                      DragCase{"Touch", {0, 0}, SwipeDirection::Touch},
                      DragCase{"ShortDrag", {30, 30}, SwipeDirection::Touch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, NarrowDiagonalSectorsWidenTheStraightOnes) {
    swipe->diagonalSectorDegrees = 0.0f;
    drag({400, 300}, {100, 90});
    swipe->diagonalSectorDegrees = 90.0f;
    drag({400, 300}, {100, 20});
    EXPECT_EQ(seen, (std::vector{SwipeDirection::Right, SwipeDirection::UpRight}));
}

TEST_F(SwipeTest, AClosedGateDropsThePressAndAPressBegunWhileClosedNeverCounts) {
    bool open = true;
    swipe->setGate([&] { return open; });
    InputState& in = world().input();

    // Closed in the middle of a drag: the release reports nothing.
    in.setPointer({100, 100}, true);
    frames(2);
    EXPECT_TRUE(swipe->tracking());
    open = false;
    in.setPointer({100, 250}, true);
    frames(1);
    EXPECT_FALSE(swipe->tracking());
    open = true;
    in.setPointer({100, 250}, false);
    frames(1);

    // Pressed while closed, released after it opened: still nothing.
    open = false;
    in.setPointer({100, 100}, true);
    frames(1);
    open = true;
    in.setPointer({100, 250}, true);
    frames(1);
    in.setPointer({100, 250}, false);
    frames(1);
    EXPECT_TRUE(seen.empty());

    drag({100, 100}, {0, 150});
    EXPECT_EQ(seen, (std::vector{SwipeDirection::Up}));
}

}  // namespace
}  // namespace skid
