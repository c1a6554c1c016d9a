// The card list's pointer input on scripted drags: scrolling in proportion, a flick that glides
// or steps, a slow release that settles, and a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/carousel_input.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

class CarouselInputTest : public testing::WorldTest {
protected:
    CarouselInputTest() {
        world().build([&] {
            input = GameObject::create("Carousel")->addComponent<CarouselInput>();
            input->setOnDrag([this](float a) { dragged += a; });
            input->setOnInertia([this](float a) {
                glide = a;
                calls.push_back("inertia");
            });
            input->setOnStep([this](int s) { calls.push_back("step " + std::to_string(s)); });
            input->setOnLock([this] { calls.push_back("lock"); });
            input->setOnTap([this](Vec2 p) { calls.push_back("tap " + std::to_string(int(p.x))); });
        });
        frames(1);
    }

    CarouselInput* input = nullptr;
    float dragged = 0.0f;
    float glide = 0.0f;
    std::vector<std::string> calls;
};

TEST_F(CarouselInputTest, FastDragLeftScrollsThenGlidesOnByTheReleaseSpeed) {
    drag({600, 300}, {-200, 0}, 4);  // 50 px a frame: 3000 px/s
    EXPECT_NEAR(dragged, 2.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"inertia"});
    // 3000 px/s for 0.25 s at 0.01 units a pixel.
    EXPECT_NEAR(glide, 7.5f, 1e-3f);
}

TEST_F(CarouselInputTest, SteppingFlickMovesOneCardAgainstTheDrag) {
    input->flickStepsOneCard = true;
    drag({300, 300}, {200, 0}, 4);
    EXPECT_NEAR(dragged, -2.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"step -1"});
}

TEST_F(CarouselInputTest, SlowReleaseSettlesOnlyWhenLockingIsOn) {
    drag({600, 300}, {-200, 0}, 40);  // 300 px/s
    EXPECT_EQ(calls, std::vector<std::string>{"lock"});
    input->lockToClosest = false;
    drag({600, 300}, {-200, 0}, 40);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CarouselInputTest, PressThatBarelyMovesIsATap) {
    drag({420, 300}, {4, 3}, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"tap 420"});
    // A drag out and back is still a drag.
    calls.clear();
    drag({420, 300}, {-100, 0}, 40);
    drag({320, 300}, {100, 0}, 40);
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "lock"}));
}

}  // namespace
}  // namespace skid
