// Slip-based tyre forces: one grip curve on the combined slip, so a spinning or locked tyre
// also loses sideways grip, which is what lets a power slide or a hand-brake turn happen.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/vehicle.h"

namespace skid {

/// What the road does to a tyre at one instant.
struct TyreInput {
    float loadNewtons = 0.0f;        // suspension force pressing the tyre down
    float grip = 1.0f;               // friction factor (profile, axle, hand brake), scales the peak slips too
    float sidewaysGrip = 1.0f;       // extra factor on the sideways friction and peak slip angle
    float slideShareFactor = 1.0f;   // factor on TyreTuning::slideFraction
    float forwardSpeed = 0.0f;       // contact patch speed along the wheel, m/s
    float sidewaysSpeed = 0.0f;      // contact patch speed across the wheel, m/s
    float surfaceSpeed = 0.0f;       // wheel angular velocity × radius, m/s
};

struct TyreOutput {
    float forwardForce = 0.0f;   // N along the wheel's heading
    float sidewaysForce = 0.0f;  // N along the wheel's right
    float slipRatio = 0.0f;      // positive spinning, -1 locked
    float slipAngleDegrees = 0.0f;
    float forwardSlip = 0.0f;    // |slip ratio| / peak slip ratio (after the grip factors)
    float sidewaysSlip = 0.0f;   // |slip angle| / peak slip angle (after the grip factors)
    /// d(forwardForce)/d(surfaceSpeed) at the current slip (0 past the peak), N per m/s: the
    /// stiffness the wheel-spin integration has to stay stable against.
    float forwardStiffness = 0.0f;
};

TyreOutput tyreForces(const TyreTuning& tuning, const TyreInput& in);

/// What wheel spin does not change: within one step's spin substeps only the surface speed
/// moves, so the slip angle and the sideways grip are worked out once.
struct TyreContact {
    float reference = 0.0f;  // speed slips are measured against
    float grip = 0.0f, sideways = 0.0f;
    float peakRatio = 0.0f;
    float slipAngle = 0.0f;  // radians
    float sy = 0.0f;         // slip angle / peak slip angle
    float load = 0.0f;       // load × peak friction
    float gripY = 0.0f;      // sideways share of the grip curve on its own
};
TyreContact tyreContact(const TyreTuning& tuning, const TyreInput& in);
/// As tyreForces(tuning, in), with `contact` made from `in` but for its surface speed.
TyreOutput tyreForces(const TyreTuning& tuning, const TyreInput& in, const TyreContact& contact);

/// Friction share of the peak at combined normalised slip `s` (1 at the peak). Inline: every
/// tyre force asks for it twice per wheel-spin substep.
inline float gripCurve(const TyreTuning& tuning, float s, float slideShareFactor) {
    if (s <= 1.0f) return s * (2.0f - s);
    const float slide = mathf::clamp01(tuning.slideFraction * slideShareFactor);
    const float width = std::max(tuning.falloff, 0.01f);
    return slide + (1.0f - slide) * std::exp(-(s - 1.0f) / width);
}

/// `omega` brought `maxChange` nearer to zero, and no further.
inline float brakeTowardsZero(float omega, float maxChange) {
    if (std::fabs(omega) <= maxChange) return 0.0f;
    return omega - std::copysign(maxChange, omega);
}

/// A wheel spinning against its tyre through one physics step, the road standing still
/// meanwhile (the car is far heavier than the wheel).
struct TyreSpin {
    TyreInput in;  // its surface speed follows the spin
    TyreContact contact;  // worked out from `in` at the start
    float omega = 0.0f;  // rad/s
    float radius = 0.0f, inertia = 0.0f;
    float driveTorque = 0.0f, brakeTorque = 0.0f;  // N·m
    TyreOutput out;  // at the last substep
    float forwardForce = 0.0f, sidewaysForce = 0.0f;  // means over the substeps
};
/// Each wheel's spin over `dt` in `substeps` substeps, each implicit in the tyre's local
/// stiffness. The wheels run side by side, so their long chains of divisions overlap.
void spinTyres(const TyreTuning& tuning, std::span<TyreSpin> spins, float dt, int substeps);

}  // namespace skid
