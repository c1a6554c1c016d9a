// Turns SDL's queued events into the world's input state and application requests. The keyboard
// and game controllers feed the same keys, axes and virtual buttons the on-screen controls do.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/input.h"

namespace skid {

class World;

class InputPump {
public:
    /// Stick travel (0..1) that reads as centred, so a worn stick does not steer by itself.
    static constexpr float kStickDeadZone = 0.2f;
    /// Trigger travel that reads as released.
    static constexpr float kTriggerDeadZone = 0.05f;

    /// Starts SDL's game controller support; pads already plugged in arrive as connect events.
    InputPump();
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    /// Drains the event queue into `world` between frames. `windowHeight` (window coordinates)
    /// turns the mouse's top-left origin into the bottom-left one the game reads.
    void pump(World& world, int windowHeight);

private:
    /// One game controller, by its joystick instance id.
    struct Pad {
        void* controller = nullptr;  // SDL_GameController, null for events of a pad never opened
        float stickX = 0.0f, stickY = 0.0f;  // left stick, -1..1
        float gas = 0.0f, brake = 0.0f;      // right and left trigger, 0..1
        std::uint32_t buttons = 0;           // a bit per SDL controller button
    };

    void setKey(World& world, Key key, bool down);
    bool held(Key key) const { return held_[static_cast<std::size_t>(key)]; }
    void connect(int deviceIndex);
    void disconnect(int instanceId);
    bool padHeld(int sdlButton) const;
    bool padHoldsKey(Key key) const;
    void writePad(World& world);

    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    bool pointerHeld_ = false;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    std::map<int, Pad> pads_;
    /// Pad buttons that stand for keys, as last written: Start is the back key, A is Return and
    /// the D-pad the arrows, so menus answer the pad as they do the keyboard.
    std::map<Key, bool> padKeys_;
    std::map<std::string, bool, std::less<>> padButtons_;  // virtual buttons as last written
};

}  // namespace skid
