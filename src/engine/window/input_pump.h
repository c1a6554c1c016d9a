// Turns SDL's queued events into the world's input state and application requests.
#pragma once

#include <array>

#include "platform/input.h"

namespace skid {

class World;

class InputPump {
public:
    /// Drains the event queue into `world` between frames. `windowHeight` (window coordinates)
    /// turns the mouse's top-left origin into the bottom-left one the game reads.
    void pump(World& world, int windowHeight);

private:
    void setKey(World& world, Key key, bool down);
    bool held(Key key) const { return held_[static_cast<std::size_t>(key)]; }

    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    bool pointerHeld_ = false;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

}  // namespace skid
