// Keyboard and gamepad buttons for the actions the on-screen controls offer: reset, get in or
// out, rewind, slow motion, nitro and the control layout.
#pragma once

#include "platform/object.h"

namespace skid {

class SelectCar;
class RewindManager;
class stoptime;
class changeControls;
class nitro;

/// R resets, E gets out or in, Q (held) rewinds, F (held) slows time, LeftShift (held) fires
/// nitro, C switches the control layout. Virtual buttons of the same names ("Reset", "Enter",
/// "Rewind", "SlowMotion", "Nitro", "Layout") do the same, for gamepads.
class DrivingKeys : public Behaviour {
public:
    Handle<SelectCar> moveOn;
    Handle<RewindManager> rewind;
    Handle<stoptime> slowMotion;
    Handle<changeControls> layouts;
    Handle<nitro> tank;

    void update() override;

private:
    bool rewinding_ = false;
    bool slowing_ = false;
    bool boosting_ = false;
};

}  // namespace skid
