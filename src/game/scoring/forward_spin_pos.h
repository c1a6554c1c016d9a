// The rotation rig of the stunt detection: it turns with the player's car about one axis only,
// so the probe on its arm sweeps the zone ring of that axis.
#pragma once

#include "platform/object.h"

namespace skid {

class SelectCar;

/// The rig's rotation is the car's pitch (or roll) as the car itself feels it: the angle of the
/// world's up seen in the car's side plane (or its front plane). That reading is the same at any
/// heading and runs on continuously through a whole turn.
class ForwardSpinPos : public Behaviour {
public:
    /// The map's car loader; its `car` is the body followed.
    Handle<SelectCar> select;
    /// The car transform being followed, taken from `select` whenever the car changes.
    Handle<Transform> copy;
    /// Set: follows the car's pitch only (flips); clear: its roll only (barrel rolls).
    bool forward = true;

    void update() override;
};

}  // namespace skid
