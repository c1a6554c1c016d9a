// One wheel's physics step: ray, spring and damper, wheel spin and tyre forces on the body.
#pragma once

#include "platform/physics.h"
#include "platform/vehicle.h"

namespace skid {

class Rigidbody;
class SkidMarkManager;

/// What the controller asks of a wheel this step.
struct WheelCommand {
    float driveTorque = 0.0f;   // N·m, positive drives forward
    float brakeTorque = 0.0f;   // N·m, >= 0
    float steerDegrees = 0.0f;  // about the car's up axis, positive to the right
    float grip = 1.0f;          // friction factor
    float sidewaysGrip = 1.0f;  // extra factor on the sideways friction
    float slideShareFactor = 1.0f;  // factor on the share of grip kept while sliding
    /// Share of the tyre's real roll and pitch moment the body feels: tyre forces push from
    /// (1 - rollShare) of the way up from the road to the centre of mass.
    float rollShare = 0.35f;
};

struct WheelPhysics {
    /// The wheel's ray down the strut, through the tyre.
    static RayQuery ray(const VehicleWheel& wheel, const Rigidbody& body);
    /// Springs and drives `wheel` on what its ray hit, pushing `body`. Writes the wheel's state.
    static void step(VehicleWheel& wheel, Rigidbody& body, const TyreTuning& tyres,
                     const WheelCommand& command, float dt, RaycastHit hit);
    /// Lays or ends the wheel's skid mark and sets its skid flag.
    static void skid(VehicleWheel& wheel, SkidMarkManager& marks, float bodySpeed);
    /// Forgets contact and spin, after the car was put somewhere else.
    static void clear(VehicleWheel& wheel);
    /// The wheel centre in world space for the current compression.
    static Vec3 centre(const VehicleWheel& wheel);
};

}  // namespace skid
