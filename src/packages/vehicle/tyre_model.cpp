#include "tyre_model.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
// Below this speed slips are measured against it, so a car at rest does not see huge slip
// ratios from tiny velocities.
constexpr float kSlipSpeedFloor = 3.0f;
}  // namespace

TyreContact tyreContact(const TyreTuning& tuning, const TyreInput& in) {
    TyreContact c;
    c.reference = std::max(std::fabs(in.forwardSpeed), kSlipSpeedFloor);
    // Grip factors lower the peak and the slip it comes at alike: the tyre lets go sooner but
    // is just as stiff below the limit, so a low-grip axle never makes a car unstable at speed.
    c.grip = std::max(in.grip, 0.01f);
    c.sideways = c.grip * std::max(in.sidewaysGrip, 0.01f);
    c.peakRatio = std::max(tuning.peakSlipRatio, 1e-3f) * c.grip;
    const float peakAngle = std::max(tuning.peakSlipAngleDegrees, 0.1f) * kDeg2Rad * c.sideways;
    c.slipAngle = std::atan2(in.sidewaysSpeed, c.reference);
    c.sy = c.slipAngle / peakAngle;
    c.load = std::max(in.loadNewtons, 0.0f) * tuning.peakFriction;
    c.gripY = std::copysign(gripCurve(tuning, std::fabs(c.sy), in.slideShareFactor), c.sy);
    return c;
}

TyreOutput tyreForces(const TyreTuning& tuning, const TyreInput& in) {
    return tyreForces(tuning, in, tyreContact(tuning, in));
}

TyreOutput tyreForces(const TyreTuning& tuning, const TyreInput& in, const TyreContact& c) {
    TyreOutput out;
    out.slipRatio = (in.surfaceSpeed - in.forwardSpeed) / c.reference;
    out.slipAngleDegrees = c.slipAngle * kRad2Deg;
    const float sx = out.slipRatio / c.peakRatio;
    const float sy = c.sy;
    out.forwardSlip = std::fabs(sx);
    out.sidewaysSlip = std::fabs(sy);

    const float s = std::sqrt(sx * sx + sy * sy);
    const float available = gripCurve(tuning, s, in.slideShareFactor);
    // Sliding: the force points against the slip, so a spinning or locked wheel has little
    // sideways grip left. gripCurve(s)/s is continuous at s = 0, where the curve's slope is 2.
    const float perSlip = s > 1e-5f ? available / s : 2.0f - s;
    float slideX = perSlip * sx, slideY = perSlip * sy;
    // Gripping: each direction on its own curve, kept inside the friction circle. A tyre that
    // is driving hard but not spinning stays as stiff sideways, so full throttle runs straight.
    float gripX = std::copysign(gripCurve(tuning, std::fabs(sx), in.slideShareFactor), sx);
    float gripY = c.gripY;
    const float demand = std::sqrt(gripX * gripX + gripY * gripY);
    if (demand > available && demand > 0.0f) {
        gripX *= available / demand;
        gripY *= available / demand;
    }
    const float sliding = mathf::clamp01(s - 1.0f);  // 0 up to the peak, 1 from twice the peak
    out.forwardForce = c.load * c.grip * mathf::lerp(gripX, slideX, sliding);
    out.sidewaysForce = -c.load * c.sideways * mathf::lerp(gripY, slideY, sliding);
    // Slope of the curve where the tyre is now; flat at and past the peak.
    const float slope = std::max(0.0f, 2.0f - 2.0f * std::fabs(sx));
    out.forwardStiffness = c.load * c.grip * slope / (c.peakRatio * c.reference);
    return out;
}

void spinTyres(const TyreTuning& tuning, std::span<TyreSpin> spins, float dt, int substeps) {
    const float h = dt / substeps;
    for (TyreSpin& s : spins) {
        s.contact = tyreContact(tuning, s.in);
        s.out = tyreForces(tuning, s.in, s.contact);
        s.forwardForce = s.sidewaysForce = 0.0f;
    }
    for (int i = 0; i < substeps; ++i)
        for (TyreSpin& s : spins) {
            const float soften = 1.0f / (1.0f + h * s.out.forwardStiffness * s.radius * s.radius / s.inertia);
            s.omega += h * (s.driveTorque - s.out.forwardForce * s.radius) / s.inertia * soften;
            s.omega = brakeTowardsZero(s.omega, s.brakeTorque * h / s.inertia * soften);
            s.in.surfaceSpeed = s.omega * s.radius;
            s.out = tyreForces(tuning, s.in, s.contact);
            s.forwardForce += s.out.forwardForce;
            s.sidewaysForce += s.out.sidewaysForce;
        }
    for (TyreSpin& s : spins) {
        s.forwardForce /= substeps;
        s.sidewaysForce /= substeps;
    }
}

}  // namespace skid
