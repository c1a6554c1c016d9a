// The motion of an information point's fly-over: a camera on an arm under this object circles
// the place of interest.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class FlyOverOrbit : public Behaviour {
public:
    /// Turn about the world vertical, degrees per second.
    float degreesPerSecond = 25.0f;
    /// Climb of the whole rig, metres per second.
    float riseMetersPerSecond = 0.0f;

    void awake() override;
    /// Every fly-over starts from the pose the scene gave.
    void onEnable() override;
    void update() override;

private:
    Vec3 startPosition_;
    Quat startRotation_;
};

}  // namespace skid
