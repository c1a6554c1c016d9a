/*
 * Drains SDL's event queue and passes the player's input on to the world. Keyboard, mouse, text
 * and focus events take effect as they are read, while controller events only update the records
 * in `pads_`; once the queue is empty, writePad combines all pads with the held keyboard keys.
 * `held_` keeps the keyboard's own state apart from what the pads last wrote, so the two sources
 * can share a key or an axis.
 */
#include "engine/window/input_pump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace skid {

namespace {

// By scancode, so WASD sits under the same fingers on every keyboard layout.
std::optional<Key> keyFor(SDL_Scancode code) {
    // Relies on Key listing its letters, and below its digits 1 to 9, in the same unbroken order
    // as SDL: D is three past A in both.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_TAB: return Key::Tab;
        // Keys the game does not know yield nothing, and pump ignores them.
        default: return std::nullopt;
    }
}

// The pad's buttons as the keyboard's keys: the virtual buttons DrivingKeys and the control
// panel read. X is both, as LeftShift is both.
struct PadButton {
    SDL_GameControllerButton button;
    const char* virtualButton;
};
// A button may appear twice, but each virtual name only once: with two buttons on one name, the
// released one would undo what the held one wrote, as writePad treats the entries one by one.
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Handbrake"},
    {SDL_CONTROLLER_BUTTON_X, "Nitro"},
    {SDL_CONTROLLER_BUTTON_X, "Boost"},
    {SDL_CONTROLLER_BUTTON_Y, "Enter"},
    {SDL_CONTROLLER_BUTTON_B, "Reset"},
    {SDL_CONTROLLER_BUTTON_B, "Back"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Rewind"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "SlowMotion"},
    {SDL_CONTROLLER_BUTTON_BACK, "Layout"},
};

// The pad's buttons that stand for keys.
struct PadKey {
    SDL_GameControllerButton button;
    Key key;
};
// A is also the hand brake above, so one press sends both. The D-pad's left and right steer as
// well, but through writePad's own sum and not through these keys.
constexpr PadKey kPadKeys[] = {
    {SDL_CONTROLLER_BUTTON_START, Key::Escape},     {SDL_CONTROLLER_BUTTON_A, Key::Return},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
};

// SDL's range is lopsided, -32768..32767, so the lowest value divides to slightly below -1 and is
// clamped.
float unitAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Rescaled past the dead zone, so the stick still reaches full lock smoothly.
float outOfDeadZone(float travel, float zone) { return std::max(0.0f, (travel - zone) / (1.0f - zone)); }

}  // namespace

InputPump::InputPump() {
    // Without controller support the keyboard still works; nothing to report to the player.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputPump::~InputPump() {
    // Controllers are closed while their subsystem is still up. An entry created by an event alone
    // has no handle to close.
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputPump::setKey(World& world, Key key, bool down) {
    // `held_` records the keyboard alone. What the world sees also counts the pads, so letting go
    // of a key here leaves it down while `padKeys_` says a pad holds it.
    held_[static_cast<std::size_t>(key)] = down;
    world.input().setKey(key, down || padHoldsKey(key));
}

void InputPump::connect(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // The device index shifts as devices come and go. The instance id stays with this connection
    // and is what later events carry, so it is the key of `pads_`.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads_[id];
    if (pad.controller) {
        // Opened at start-up and announced again: keep one reference.
        SDL_GameControllerClose(controller);
        return;
    }
    // The entry may already exist from earlier events; its stick and button values are kept.
    pad.controller = controller;
}

void InputPump::disconnect(int instanceId) {
    const auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    if (found->second.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
    // Whatever it held is let go with it.
    pads_.erase(found);
}

bool InputPump::padHoldsKey(Key key) const {
    const auto found = padKeys_.find(key);
    return found != padKeys_.end() && found->second;
}

// True when at least one pad holds the button. `sdlButton` must be below 32, the width of the
// mask.
bool InputPump::padHeld(int sdlButton) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return (p.second.buttons >> sdlButton) & 1u; });
}

void InputPump::pump(World& world, int windowHeight) {
    // Touch screens can be plugged in, so every pump looks.
    if (SDL_GetNumTouchDevices() > 0) world.input().noteTouchScreen();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_FINGERDOWN: world.input().noteTouchScreen(); break;
            case SDL_QUIT: world.app().quitRequested = true; break;
            case SDL_TEXTINPUT: world.ui().typeText(event.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held Backspace repeats, like typing does.
                if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) world.ui().typeText("\b");
                // Auto-repeat is of use to text only; the key's state has not changed, so it is
                // not written again.
                if (event.key.repeat) break;
                if (auto key = keyFor(event.key.keysym.scancode)) setKey(world, *key, event.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                // SDL counts y downwards from the top: in a window 720 high, y = 100 becomes 620.
                // A move keeps the button state of the last click event.
                world.input().setPointer({static_cast<float>(event.motion.x), static_cast<float>(windowHeight - event.motion.y)},
                                         pointerHeld_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other mouse buttons neither move the pointer nor change whether it is held.
                if (event.button.button != SDL_BUTTON_LEFT) break;
                pointerHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
                world.input().setPointer({static_cast<float>(event.button.x), static_cast<float>(windowHeight - event.button.y)},
                                         pointerHeld_);
                break;
            case SDL_MOUSEWHEEL:
                // A flipped wheel reports the opposite sign, so it is negated to make scrolling
                // run the same way on every setup.
                world.input().addScroll(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                                             : event.wheel.y));
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.sendApplicationFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.sendApplicationFocus(false);
                break;
            // In SDL `which` means a device index when a pad is added, but an instance id when it
            // is removed and in the axis and button events below.
            case SDL_CONTROLLERDEVICEADDED: connect(event.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: disconnect(event.cdevice.which); break;
            case SDL_CONTROLLERAXISMOTION: {
                // Creates the entry if this pad has none yet.
                Pad& pad = pads_[event.caxis.which];
                const float value = unitAxis(event.caxis.value);
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = value;
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = value;
                // A trigger rests at 0 and only travels upwards, so negative readings count as
                // released.
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) pad.gas = std::max(value, 0.0f);
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) pad.brake = std::max(value, 0.0f);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                // Shifting a 32-bit value by 32 or more is undefined, so such buttons are dropped.
                if (event.cbutton.button >= 32) break;
                std::uint32_t& buttons = pads_[event.cbutton.which].buttons;
                const std::uint32_t bit = 1u << event.cbutton.button;
                buttons = event.type == SDL_CONTROLLERBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
                break;
            }
            default: break;
        }
    }
    // Runs even when no event came, after the whole queue, so a pad just removed no longer counts.
    writePad(world);
}

void InputPump::writePad(World& world) {
    float steer = 0.0f, throttle = 0.0f;
    for (const auto& [id, pad] : pads_) {
        // Radial: a stick pushed along a diagonal leaves the dead zone as early as a straight one.
        const float travel = std::hypot(pad.stickX, pad.stickY);
        // The check keeps a centred stick from dividing by zero. Straight right at 0.6 steers (0.6
        // - 0.2) / 0.8 = 0.5; a corner reading of (1, 1) has travel 1.41, is capped at 1 and
        // steers 0.71.
        if (travel > 0.0f) steer += pad.stickX / travel * std::min(outOfDeadZone(travel, kStickDeadZone), 1.0f);
        // Left and right together cancel out. Contributions of several pads add up and are clamped
        // below.
        steer += static_cast<float>((pad.buttons >> SDL_CONTROLLER_BUTTON_DPAD_RIGHT) & 1u) -
                 static_cast<float>((pad.buttons >> SDL_CONTROLLER_BUTTON_DPAD_LEFT) & 1u);
        // Gas and brake work against each other: a trigger at 0.525 gives (0.525 - 0.05) / 0.95 =
        // 0.5, and both pulled equally give 0.
        throttle += outOfDeadZone(pad.gas, kTriggerDeadZone) - outOfDeadZone(pad.brake, kTriggerDeadZone);
    }
    const auto axis = [&](Key negA, Key negB, Key posA, Key posB) {
        // Two keys for the same side count once, and opposite sides cancel. held() knows the
        // keyboard only, so the D-pad's steering is not counted twice.
        return (held(posA) || held(posB) ? 1.0f : 0.0f) - (held(negA) || held(negB) ? 1.0f : 0.0f);
    };
    // Written only on change, so other sources (on-screen controls, scripts) keep their values.
    const float horizontal = std::clamp(axis(Key::Left, Key::A, Key::Right, Key::D) + steer, -1.0f, 1.0f);
    const float vertical = std::clamp(axis(Key::Down, Key::S, Key::Up, Key::W) + throttle, -1.0f, 1.0f);
    if (horizontal != horizontal_) world.input().setAxis("Horizontal", horizontal_ = horizontal);
    if (vertical != vertical_) world.input().setAxis("Vertical", vertical_ = vertical);

    for (const PadButton& b : kPadButtons) {
        const bool down = padHeld(b.button);
        // A name not seen before starts as false, so a button at rest writes nothing on the first
        // pass.
        bool& written = padButtons_[b.virtualButton];
        if (written != down) world.input().setButton(b.virtualButton, written = down);
    }
    for (const PadKey& k : kPadKeys) {
        const bool down = padHeld(k.button);
        bool& written = padKeys_[k.key];
        if (written != down) world.input().setKey(k.key, held(k.key) || (written = down));
    }
}

}  // namespace skid
