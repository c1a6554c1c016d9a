// The rotation rig of the stunt detection: it turns with the player's car about one axis only,
// so the probe on its arm sweeps the zone ring of that axis.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class SelectCar;

/// The rig's rotation is the car's pitch (or roll) as the car itself feels it, so the heading
/// stays out. On the ground it is read from where the world's up lies in the car's frame. In
/// the air the rig follows the car's own turn about its right (or forward) axis, frame by frame:
/// read from the up direction alone, a flip passing 90° with a little roll would swing the roll
/// reading round by half a turn and count a barrel roll the car never made.
class ForwardSpinPos : public Behaviour {
public:
    /// The map's car loader; its `car` is the body followed.
    Handle<SelectCar> select;
    /// The car transform being followed, taken from `select` whenever the car changes.
    Handle<Transform> copy;
    /// Set: follows the car's pitch only (flips); clear: its roll only (barrel rolls).
    bool forward = true;

    /// Pitch (nose up) and roll (roof left) last read, degrees, -180..180.
    float pitchDegrees() const { return pitch_; }
    float rollDegrees() const { return roll_; }

    void update() override;

private:
    void read(const Transform& car);

    float pitch_ = 0.0f, roll_ = 0.0f;
    Quat last_;             // the car's rotation at the last reading
    bool reading_ = false;  // a reading of the followed car exists
};

}  // namespace skid
