// The wheels' physics step: rays, springs and dampers, wheel spin and tyre forces on the body.
#pragma once

#include <array>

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
    /// The wheel's ray down the strut, through the tyre; it passes through the car itself.
    /// `bodyUp` is the body's up axis, worked out once for all its wheels.
    static RayQuery ray(const VehicleWheel& wheel, const Rigidbody& body, Vec3 bodyUp);
    /// A noRays wheel's hit for this step without a cast: `ray` met with the plane of the last
    /// contact, every other step while that contact was on static ground within reach. False
    /// when the ray must be cast.
    static bool reuseContact(VehicleWheel& wheel, const RayQuery& ray, RaycastHit& hit);
    /// Springs and drives a car's wheels on what their `rays` (made by `ray`) hit, pushing
    /// `body` wheel by wheel in the order given. Writes the wheels' state.
    static void step(const std::array<VehicleWheel*, 4>& wheels, Rigidbody& body, const TyreTuning& tyres,
                     const std::array<WheelCommand, 4>& commands, float dt, const std::array<RayQuery, 4>& rays,
                     std::array<RaycastHit, 4>& hits);
    /// Lays or ends the wheel's skid mark and sets its skid flag.
    static void skid(VehicleWheel& wheel, SkidMarkManager& marks, float bodySpeed);
    /// Forgets contact and spin, after the car was put somewhere else.
    static void clear(VehicleWheel& wheel);
    /// How far the wheel centre hangs below the top of its strut at the current compression, m.
    static float drop(const VehicleWheel& wheel);
    /// The wheel centre in world space for the current compression.
    static Vec3 centre(const VehicleWheel& wheel);
};

}  // namespace skid
