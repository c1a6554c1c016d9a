/*
 * Checks the tyre formula by itself: each test describes one wheel's load, speeds and grip, and
 * looks at the forces and slips that come back. The rolling helper gives a freely rolling wheel at
 * a chosen slip angle, and tests then change single inputs to make it spin, lock, lift or lose
 * grip. Expected values come from the tuning's own peak and slide figures, so most checks follow
 * the tuning when it changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "packages/vehicle/tyre_model.h"

namespace skid {
namespace {

// The tread moves at the forward speed, so there is no slip along the wheel, only sideways. At 20
// m/s and 5 degrees the sideways speed is 20 * tan(5) = 1.75 m/s.
TyreInput rolling(float slipAngleDegrees, float speed = 20.0f) {
    TyreInput in;
    in.loadNewtons = 4000.0f;
    in.forwardSpeed = speed;
    in.sidewaysSpeed = speed * std::tan(slipAngleDegrees * kDeg2Rad);
    in.surfaceSpeed = speed;
    return in;
}

TEST(TyreModel, SidewaysForcePeaksThenFallsToTheSlideShare) {
    const TyreTuning t;
    // Positive angles give a negative force, so the sign is turned to compare sizes.
    const float peak = -tyreForces(t, rolling(t.peakSlipAngleDegrees)).sidewaysForce;
    EXPECT_NEAR(peak, 4000.0f * t.peakFriction, 1.0f);
    EXPECT_LT(-tyreForces(t, rolling(t.peakSlipAngleDegrees * 0.5f)).sidewaysForce, peak);
    // At 80 degrees the wheel moves almost broadside, far past the peak.
    const float slide = -tyreForces(t, rolling(80.0f)).sidewaysForce;
    EXPECT_LT(slide, peak * 0.8f);
    EXPECT_GT(slide, peak * t.slideFraction * 0.95f);
}

TEST(TyreModel, ForceOpposesTheSlideOnEitherSide) {
    const TyreTuning t;
    EXPECT_LT(tyreForces(t, rolling(3.0f)).sidewaysForce, 0.0f);
    EXPECT_GT(tyreForces(t, rolling(-3.0f)).sidewaysForce, 0.0f);
    EXPECT_NEAR(tyreForces(t, rolling(0.0f)).sidewaysForce, 0.0f, 1e-3f);
}

TEST(TyreModel, SpinningOrLockedWheelLosesSidewaysGrip) {
    const TyreTuning t;
    const TyreInput gripping = rolling(5.0f);
    TyreInput spinning = gripping;
    // A tread 1.6 times as fast as the road is a slip ratio of 0.6; a tread at zero speed is -1.
    spinning.surfaceSpeed = gripping.forwardSpeed * 1.6f;
    TyreInput locked = gripping;
    locked.surfaceSpeed = 0.0f;
    const float grip = -tyreForces(t, gripping).sidewaysForce;
    EXPECT_LT(-tyreForces(t, spinning).sidewaysForce, grip * 0.5f);
    EXPECT_LT(-tyreForces(t, locked).sidewaysForce, grip * 0.5f);
    const TyreOutput lockedOut = tyreForces(t, locked);
    EXPECT_FLOAT_EQ(lockedOut.slipRatio, -1.0f);
    EXPECT_LT(lockedOut.forwardForce, 0.0f);
}

// Driving hard but below the peak must not soften the tyre sideways, or every car at full
// throttle would wander off a straight line.
TEST(TyreModel, TractionBelowThePeakKeepsSidewaysStiffness) {
    const TyreTuning t;
    const TyreInput straight = rolling(1.0f);
    TyreInput driving = straight;
    // Slip is set to 80 % of the peak: if the peak were 0.1, the tread would run at 1.08 times the
    // road speed.
    driving.surfaceSpeed = straight.forwardSpeed * (1.0f + 0.8f * t.peakSlipRatio);
    const TyreOutput out = tyreForces(t, driving);
    EXPECT_GT(out.forwardForce, 0.9f * 4000.0f * t.peakFriction);
    // Both sides are positive here, since the sideways forces are negative: driving may cost at
    // most a fifth of the sideways force.
    EXPECT_GT(-out.sidewaysForce, -0.8f * tyreForces(t, straight).sidewaysForce);
    // The friction circle still holds.
    const float total = std::hypot(out.forwardForce, out.sidewaysForce);
    // Forward and sideways force share one limit, so their combined length is checked, not each
    // alone.
    EXPECT_LE(total, 4000.0f * t.peakFriction * 1.001f);
}

TEST(TyreModel, SlipsAreMultiplesOfThePeakSlip) {
    const TyreTuning t;
    const TyreOutput atPeak = tyreForces(t, rolling(t.peakSlipAngleDegrees));
    EXPECT_NEAR(atPeak.sidewaysSlip, 1.0f, 1e-4f);
    TyreInput in = rolling(0.0f);
    // Twice the peak slip must read as 2, whatever peak the tuning sets.
    in.surfaceSpeed = in.forwardSpeed * (1.0f + 2.0f * t.peakSlipRatio);
    EXPECT_NEAR(tyreForces(t, in).forwardSlip, 2.0f, 1e-4f);
}

TEST(TyreModel, NoLoadNoForceAndRestIsCalm) {
    const TyreTuning t;
    TyreInput airborne = rolling(10.0f);
    // The slip angle stays at 10 degrees, so only the missing load can bring the forces to zero.
    airborne.loadNewtons = 0.0f;
    const TyreOutput out = tyreForces(t, airborne);
    EXPECT_EQ(out.forwardForce, 0.0f);
    EXPECT_EQ(out.sidewaysForce, 0.0f);
    // A creeping car must not read as sliding: slips are measured against a speed floor.
    TyreInput creeping;
    creeping.loadNewtons = 4000.0f;
    creeping.sidewaysSpeed = 0.05f;
    EXPECT_LT(tyreForces(t, creeping).sidewaysSlip, 0.2f);
}

// Lower grip means an earlier, lower peak with the same stiffness below it: a low-grip rear
// axle slides sooner without making the car unstable in a straight line.
TEST(TyreModel, GripFactorsLowerThePeakButKeepTheStiffness) {
    const TyreTuning t;
    // Covers each factor alone and both together, as they multiply: 0.7 and 0.8 leave 0.56.
    for (const auto& [grip, sideways] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 0.8f}, std::pair{0.7f, 0.8f}}) {
        auto force = [&](float angle, float g, float sg) {
            TyreInput in = rolling(angle);
            in.grip = g;
            in.sidewaysGrip = sg;
            return -tyreForces(t, in).sidewaysForce;
        };
        // 0.3 degrees lies far below the peak, where grip must make little difference.
        EXPECT_NEAR(force(0.3f, grip, sideways), force(0.3f, 1.0f, 1.0f), force(0.3f, 1.0f, 1.0f) * 0.1f);
        // Well past the peak, force scales with the product of the factors.
        const float sliding = force(70.0f, 1.0f, 1.0f) * grip * sideways;
        EXPECT_NEAR(force(70.0f, grip, sideways), sliding, sliding * 0.03f);
        // The peak moves in by the same product. With 0.56, a peak at 8 degrees would come at
        // 4.48, and slip there must again read as 1.
        TyreInput atNewPeak = rolling(t.peakSlipAngleDegrees * grip * sideways);
        atNewPeak.grip = grip;
        atNewPeak.sidewaysGrip = sideways;
        EXPECT_NEAR(tyreForces(t, atNewPeak).sidewaysSlip, 1.0f, 0.02f);
    }
}

}  // namespace
}  // namespace skid
