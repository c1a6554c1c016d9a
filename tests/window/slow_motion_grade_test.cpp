// Slow motion in the real free-ride world, drawn in a window: the picture loses its colour while
// the time scale drops, and gets it back afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/driving/pause_menu.h"
#include "game/race/stoptime.h"
#include "free_ride_window.h"
#include "game/state/keys.h"
#include "platform/input.h"
#include "platform/time.h"

namespace skid {
namespace {

class SlowMotionGradeTest : public testing::FreeRideWindowTest {
protected:
    SlowMotionGradeTest() : FreeRideWindowTest("slow motion test", 320, 180) {}

    /// Mean of max - min channel over the picture, 0 (grey) .. 255.
    double saturation() const {
        const Image shot = renderer->readPixels();
        double sum = 0.0;
        for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
            const auto [lo, hi] = std::minmax({shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]});
            sum += hi - lo;
        }
        return sum / static_cast<double>(shot.rgba.size() / 4);
    }
};

TEST_F(SlowMotionGradeTest, APictureInSlowMotionIsLessColourfulThanAtPlaySpeed) {
    frames(60);
    const double atPlaySpeed = saturation();
    ASSERT_GT(atPlaySpeed, 10.0) << "the world has colour to lose";
    world().input().setKey(Key::F, true);
    frames(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), stoptime::kSlowTimeScale);
    const double slowed = saturation();
    EXPECT_LT(slowed, atPlaySpeed * 0.5) << "the world greys out; the HUD keeps its colours";
    world().input().setKey(Key::F, false);
    frames(120);
    EXPECT_FLOAT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
    EXPECT_GT(saturation(), atPlaySpeed * 0.8) << "colour comes back";
}

}  // namespace
}  // namespace skid
