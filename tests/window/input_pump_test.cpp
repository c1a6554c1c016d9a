// SDL events, pushed by hand, reach the world's input state the way the game reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/window/input_pump.h"

namespace skid {
namespace {

// The fixture turns hand-made SDL events into game input: helpers push them onto SDL's queue,
// frame() pumps the queue into the world and steps it, and the tests then read world.input().
// Nothing pushed is seen until the next pump, so events come first, then frame(), then the
// expectations. Input stays held from frame to frame within a test until its release is pushed,
// while each test starts with a World and an InputPump of its own.
class InputPumpTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test pushes events without
    // the events subsystem.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Only the scancode is filled in, not the key symbol, so a key can be recognised by its
    // position alone. `repeat` marks the event as the keyboard's auto-repeat of a key already
    // down.
    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    // A game controller that was never opened, as pushed events can name any.
    static constexpr SDL_JoystickID kPad = 1000;
    void padButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = kPad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // `value` runs from -1 to 1 and is scaled to SDL's 16-bit range: 0.6 becomes 19660 and -1
    // becomes -32767. Anything beyond that range would not fit a Sint16.
    void padAxis(SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = kPad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        SDL_PushEvent(&e);
    }
    // Pumps the queue into the next frame, as the main loop does.
    void frame() {
        // The pump goes before the step because the tests read one-frame states such as keyDown
        // and keyUp right after it.
        pump.pump(world, kWindowHeight);
        world.step(1.0f / 60.0f);
    }

    // A round height makes the flip of y easy to check by hand.
    static constexpr int kWindowHeight = 100;
    World world;
    InputPump pump;
};

TEST_F(InputPumpTest, AMouseIsNoTouchScreenButTheFirstTouchIs) {
    // With a real touch device present, the expectation that no touch screen is known yet could
    // not be relied on.
    if (SDL_GetNumTouchDevices() > 0) GTEST_SKIP() << "this machine has a touch screen";
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    frame();
    EXPECT_FALSE(world.input().touchScreen());
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    SDL_PushEvent(&touch);
    frame();
    EXPECT_TRUE(world.input().touchScreen());
    frame();
    EXPECT_TRUE(world.input().touchScreen()) << "and stays so";
}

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
    // SDL orders the digit scancodes 1 to 9 and then 0, so 0 sits right after 9; it must not be
    // taken for its neighbour.
    EXPECT_FALSE(world.input().key(Key::Num9));

    // W is still held from the first frame, so the repeat must keep key() true without raising
    // keyDown() again.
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
    // Now each axis has both of its keys down, one arrow and one letter: A and Right give -1 + 1 =
    // 0, as do S and Up.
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
    // No key is touched in this test, so the pump must not write a zero over the 0.5.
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
    // SDL counts y from the top, so 20 in a window 100 high becomes 100 - 20 = 80.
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
    // The click carries its own position, so the pointer moves to 100 - 90 = 10 without a motion
    // event.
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
    // The pump alone must raise the flag, so no world step follows.
    pump.pump(world, kWindowHeight);
    EXPECT_TRUE(world.app().quitRequested);
}

TEST_F(InputPumpTest, PadButtonsPressTheVirtualButtonsTheKeyboardsKeysDo) {
    const struct {
        SDL_GameControllerButton button;
        const char* virtualButton;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Handbrake"},       {SDL_CONTROLLER_BUTTON_X, "Nitro"},
        {SDL_CONTROLLER_BUTTON_X, "Boost"},           {SDL_CONTROLLER_BUTTON_Y, "Enter"},
        {SDL_CONTROLLER_BUTTON_B, "Reset"},           {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Rewind"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "SlowMotion"}, {SDL_CONTROLLER_BUTTON_BACK, "Layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.virtualButton);
        padButton(c.button, true);
        frame();
        EXPECT_TRUE(world.input().buttonDown(c.virtualButton));
        // The release needs a frame of its own: X is tested twice in a row, and buttonDown()
        // reports only a fresh press.
        padButton(c.button, false);
        frame();
        EXPECT_FALSE(world.input().button(c.virtualButton));
    }

    // Start is the back key, A is Return and the D-pad the arrows, so menus answer the pad as
    // they do the keyboard; either one holds the key.
    const struct {
        SDL_GameControllerButton button;
        SDL_Scancode scancode;
        Key key;
    } keys[] = {{SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_ESCAPE, Key::Escape},
                {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_RETURN, Key::Return},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT, Key::Left},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP, Key::Up}};
    for (const auto& k : keys) {
        SCOPED_TRACE(static_cast<int>(k.key));
        padButton(k.button, true);
        frame();
        EXPECT_TRUE(world.input().keyDown(k.key));
        // The key goes down before the pad lets go, both in one pump, so the hold passes from one
        // to the other. Only the key's own release may then end it.
        key(k.scancode, true);
        padButton(k.button, false);
        frame();
        EXPECT_TRUE(world.input().key(k.key));
        key(k.scancode, false);
        frame();
        EXPECT_FALSE(world.input().key(k.key));
    }
}

// A stick at 0.6 reading 0.5 fits a dead zone of 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5. A stick at
// 0.15 lies inside it and reads 0. With the arrow key added, 0.5 + 1 is held at 1.
TEST_F(InputPumpTest, SticksDpadAndTriggersSteerAndDriveWithADeadZone) {
    const struct {
        const char* name;
        std::function<void()> press;
        float horizontal, vertical;
    } cases[] = {
        {"stick resting off centre", [this] { padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f); }, 0.0f, 0.0f},
        {"stick half right, rescaled past the dead zone",
         [this] { padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f); }, 0.5f, 0.0f},
        {"stick full left", [this] { padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f); }, -1.0f, 0.0f},
        {"d-pad right", [this] { padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); }, 1.0f, 0.0f},
        {"right trigger is gas", [this] { padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f); }, 0.0f, 1.0f},
        {"left trigger is brake", [this] { padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f); }, 0.0f, -1.0f},
        {"stick and arrow key add up and stop at full lock",
         [this] {
             padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
             key(SDL_SCANCODE_RIGHT, true);
         },
         1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        frame();
        // The tolerance absorbs the rounding of stick values to whole numbers in padAxis().
        EXPECT_NEAR(world.input().axis("Horizontal"), c.horizontal, 1e-4f);
        EXPECT_NEAR(world.input().axis("Vertical"), c.vertical, 1e-4f);
        // Let everything go for the next case.
        for (auto axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            padAxis(axis, 0.0f);
        padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        key(SDL_SCANCODE_RIGHT, false);
        frame();
        // An assertion that stops the test, as input left over from one case would spoil those
        // after it.
        ASSERT_EQ(world.input().axis("Horizontal"), 0.0f);
        ASSERT_EQ(world.input().axis("Vertical"), 0.0f);
    }
}

TEST_F(InputPumpTest, PadLeftAtRestLeavesOtherSourcesAlone) {
    world.input().setButton("Handbrake", true);
    world.input().setAxis("Vertical", 0.5f);
    // Unlike the keyboard test above, an event does arrive here, but 0.1 is within the dead zone.
    // The pad must count as at rest and leave the values set by hand.
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    frame();
    EXPECT_TRUE(world.input().button("Handbrake"));
    EXPECT_EQ(world.input().axis("Vertical"), 0.5f);
}

// A virtual controller plugged in and pulled out, as SDL reports a real one.
TEST_F(InputPumpTest, PadsAreOpenedOnConnectAndLetGoOfOnDisconnect) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // This handle is the test's own, needed to set the virtual pad's state; the pump has to open
    // the controller for itself.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // The instance id stays with this one connection, whereas a device index can shift as pads
    // come and go, so the lookups below use the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    frame();
    // SDL finds a controller by instance id only while it is open, so a non-null result shows that
    // the pump opened it.
    EXPECT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "opened when it arrived";

    // Only an opened controller reports its buttons and triggers.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    frame();
    EXPECT_TRUE(world.input().button("Handbrake"));
    EXPECT_NEAR(world.input().axis("Vertical"), 1.0f, 1e-3f);

    // Giving up the test's handle first leaves only the pump's controller to be closed.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    frame();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "closed when it left";
    // Neither the button nor the trigger was released before the pad was detached, so the pump
    // must clear both itself.
    EXPECT_FALSE(world.input().button("Handbrake")) << "a pulled pad holds nothing";
    EXPECT_EQ(world.input().axis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace skid
