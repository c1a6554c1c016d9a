// SDL events, pushed by hand, reach the world's input state the way the game reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/window/input_pump.h"

namespace skid {
namespace {

class InputPumpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    // Pumps the queue into the next frame, as the main loop does.
    void frame() {
        pump.pump(world, kWindowHeight);
        world.step(1.0f / 60.0f);
    }

    static constexpr int kWindowHeight = 100;
    World world;
    InputPump pump;
};

TEST_F(InputPumpTest, KeysArriveByPositionAndRepeatsAreNotNewPresses) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_1, true);
    key(SDL_SCANCODE_0, true);
    frame();
    EXPECT_TRUE(world.input().keyDown(Key::W));
    EXPECT_TRUE(world.input().key(Key::Space));
    EXPECT_TRUE(world.input().key(Key::Num1));
    EXPECT_TRUE(world.input().key(Key::Num0));
    EXPECT_FALSE(world.input().key(Key::Num9));

    key(SDL_SCANCODE_W, true, true);
    frame();
    EXPECT_TRUE(world.input().key(Key::W));
    EXPECT_FALSE(world.input().keyDown(Key::W));

    key(SDL_SCANCODE_W, false);
    frame();
    EXPECT_TRUE(world.input().keyUp(Key::W));
    EXPECT_TRUE(world.input().key(Key::Space));  // still held
}

TEST_F(InputPumpTest, ArrowsAndWasdDriveTheAxes) {
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_A, true);
    frame();
    EXPECT_EQ(world.input().axis("Vertical"), 1.0f);
    EXPECT_EQ(world.input().axis("Horizontal"), -1.0f);

    // Both ways at once cancel out; releasing one leaves the other.
    key(SDL_SCANCODE_RIGHT, true);
    key(SDL_SCANCODE_S, true);
    frame();
    EXPECT_EQ(world.input().axis("Horizontal"), 0.0f);
    EXPECT_EQ(world.input().axis("Vertical"), 0.0f);

    key(SDL_SCANCODE_A, false);
    key(SDL_SCANCODE_UP, false);
    frame();
    EXPECT_EQ(world.input().axis("Horizontal"), 1.0f);
    EXPECT_EQ(world.input().axis("Vertical"), -1.0f);
}

TEST_F(InputPumpTest, KeyboardLeavesAxesSetByOtherSourcesAlone) {
    world.input().setAxis("Horizontal", 0.5f);
    frame();
    EXPECT_EQ(world.input().axis("Horizontal"), 0.5f);
}

TEST_F(InputPumpTest, PointerHasItsOriginAtTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    SDL_PushEvent(&e);
    frame();
    EXPECT_EQ(world.input().pointer(), Vec2(10, 80));
    EXPECT_FALSE(world.input().pointerHeld());

    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 90;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(world.input().pointerDown());
    EXPECT_EQ(world.input().pointer(), Vec2(30, 10));

    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(world.input().pointerUp());
}

TEST_F(InputPumpTest, ClosingTheWindowAsksTheGameToQuit) {
    EXPECT_FALSE(world.app().quitRequested);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    pump.pump(world, kWindowHeight);
    EXPECT_TRUE(world.app().quitRequested);
}

}  // namespace
}  // namespace skid
