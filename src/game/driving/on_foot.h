// The player's figure on foot: walks and turns on the ground with the driving inputs.
#pragma once

#include "platform/object.h"

namespace skid {

/// Moves its (kinematic) body along the ground: "Vertical" walks, "Horizontal" turns. Put the
/// figure on the ignore-raycast layer so its own capsule is not taken for the ground.
class OnFootCharacter : public Behaviour {
public:
    float walkSpeed = 3.5f;        ///< m/s
    float turnDegreesPerSecond = 150.0f;
    float probeHeight = 2.0f;      ///< the ground is looked for from this high above the feet, m

    void update() override;
};

}  // namespace skid
