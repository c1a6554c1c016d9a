// A collectible that homes in on the player.
#pragma once

#include "platform/object.h"

namespace skid {

class flytoPlayer : public Behaviour {
public:
    /// The target; taken from the scene object "Player" at creation when there is one.
    Handle<Transform> Player;
    /// Metres moved towards the target each physics step.
    float SpeedFly = 0.5f;

    void awake() override;
    void fixedUpdate() override;
};

}  // namespace skid
