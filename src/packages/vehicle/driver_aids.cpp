#include "driver_aids.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
// Below this speed a locked wheel is a parked wheel, not a skid.
constexpr float kAbsMinSpeed = 1.0f;
// ABS and TCS hold the tyre just under its peak: past it grip falls and the wheel runs away.
constexpr float kAbsPeakShare = 0.95f;
// The helper leaves slides wider than this alone: the driver means them.
constexpr float kHelperMaxAngleDegrees = 60.0f;

// 1 up to the threshold, then down to 0 at twice the threshold.
float shareOverThreshold(float value, float threshold) {
    const float t = std::max(threshold, 1e-3f);
    return mathf::clamp01(1.0f - (value - t) / t);
}
}  // namespace

float absBrakeTorque(const DriverAidTuning& aids, float requested, float tyreLimit, const VehicleWheel& wheel,
                     float forwardSpeed) {
    if (std::fabs(forwardSpeed) < kAbsMinSpeed) return requested;
    const float cap = std::min(requested, kAbsPeakShare * std::max(tyreLimit, 0.0f));
    const bool locking = wheel.slipRatio() * forwardSpeed < 0.0f;
    return locking ? cap * shareOverThreshold(wheel.forwardSlip, aids.absSlip) : cap;
}

float tcsDriveTorque(const DriverAidTuning& aids, float requested, float tyreLimit, const VehicleWheel& wheel) {
    const float cap = std::copysign(std::min(std::fabs(requested), kAbsPeakShare * std::max(tyreLimit, 0.0f)), requested);
    const bool spinning = wheel.slipRatio() * requested > 0.0f;
    return spinning ? cap * shareOverThreshold(wheel.forwardSlip, aids.tcsSlip) : cap;
}

float espYawCorrection(const DriverAidTuning& aids, float yawRate, float intendedYawRate, float dt) {
    const float margin = aids.espYawMarginDegrees * kDeg2Rad;
    const float error = yawRate - intendedYawRate;
    const float excess = std::fabs(error) - margin;
    if (excess <= 0.0f) return 0.0f;
    const float share = mathf::clamp01(aids.espStrength * dt);
    return -std::copysign(excess * share, error);
}

Vec3 steeringHelperVelocity(const DriverAidTuning& aids, Vec3 velocity, Vec3 forward, Vec3 up, float dt) {
    const Vec3 flat = Vec3::projectOnPlane(velocity, up);
    const Vec3 heading = Vec3::projectOnPlane(forward, up);
    if (flat.sqrMagnitude() < 1.0f || Vec3::dot(flat, heading) <= 0.0f) return velocity;
    const float angle = Vec3::signedAngle(flat, heading, up);
    if (std::fabs(angle) > kHelperMaxAngleDegrees) return velocity;
    const float share = 1.0f - std::exp(-std::max(aids.steeringHelperRate, 0.0f) * dt);
    return Quat::angleAxis(angle * share, up) * velocity;
}

}  // namespace skid
