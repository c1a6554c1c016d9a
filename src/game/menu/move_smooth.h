// A camera that follows its target smoothly: damped, or a fixed share of the way each frame.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

class MoveSmooth : public Behaviour {
public:
    Handle<Transform> target;
    /// Given the motion of the target's rigid body while damping.
    Handle<Rigidbody> rigid;
    /// Which moves run (each that is set, in this order).
    bool damp = false, lerp = false, slerp = false;
    /// Damping: smoothing time of the position, s. Lerp and slerp: share of the way per frame.
    float speed = 0.02f;
    /// Smoothing time of the yaw while damping, s.
    float speed2 = 0.02f;
    /// Smoothing state of the position and of the yaw.
    Vec3 yfloat;
    float yfloat2 = 0.0f;

    void update() override;

private:
    void dampTowards(Transform& goal, float dt);
};

}  // namespace skid
