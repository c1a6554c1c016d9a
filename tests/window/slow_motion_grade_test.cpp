// Slow motion in the real free-ride world, drawn in a window: the picture loses its colour while
// the time scale drops, and gets it back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/content.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/window.h"
#include "game/driving/pause_menu.h"
#include "game/race/stoptime.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "platform/input.h"
#include "platform/time.h"

namespace skid {
namespace {

class SlowMotionGradeTest : public testing::StateTest {
protected:
    void SetUp() override {
        world_ = std::make_unique<World>(WorldOptions{.headless = false});
        std::string error;
        window = Window::open({.title = "slow motion test", .width = 320, .height = 180}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::create(world(), *window, error);
        ASSERT_TRUE(renderer) << error;
        world().setRenderer(renderer.get());
        world().setScreenSize(window->drawableWidth(), window->drawableHeight());
        content::registerContent();
        Config::freeRide = true;
        keys::finishTutorial().set();
        world().loadSceneNow(content::kFreeRideScene);
    }
    void TearDown() override {
        world().setRenderer(nullptr);
        renderer.reset();
        world_.reset();
        window.reset();
    }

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

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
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
