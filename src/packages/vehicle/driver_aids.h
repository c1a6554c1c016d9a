// ABS, traction control, stability control and the steering helper, as pure rules on the
// state of the last step.
#pragma once

#include "platform/vehicle.h"

namespace skid {

/// ABS: the brake torque a wheel gets. Never more than its tyre can put on the road
/// (`tyreLimit`, N·m), which is what locks a wheel, and less again once it starts to lock.
float absBrakeTorque(const DriverAidTuning& aids, float requested, float tyreLimit, const VehicleWheel& wheel,
                     float forwardSpeed);
/// TCS: the drive torque a wheel gets: never more than its tyre can put down, less again once
/// it spins the way it is driven.
float tcsDriveTorque(const DriverAidTuning& aids, float requested, float tyreLimit, const VehicleWheel& wheel);
/// ESP: change of yaw rate (rad/s) that pulls the car back towards the yaw the driver asks for.
float espYawCorrection(const DriverAidTuning& aids, float yawRate, float intendedYawRate, float dt);
/// Steering helper: the velocity turned a little about `up` towards the heading.
Vec3 steeringHelperVelocity(const DriverAidTuning& aids, Vec3 velocity, Vec3 forward, Vec3 up, float dt);

}  // namespace skid
