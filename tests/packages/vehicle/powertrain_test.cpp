/*
 * Drives the gearing and gearbox code with plain numbers, without a world or a car. makeGearing
 * derives the ratios from tuning and car data, and stepPowertrain then takes pedals and speeds and
 * gives back wheel torque, brake and revs. The selected gear lives in the rig's box and carries
 * over from step to step, so the order of steps within a test matters. Each test builds its own
 * rig and therefore starts from a fresh gearbox.
 */
#include <gtest/gtest.h>

#include "packages/vehicle/powertrain.h"

namespace skid {
namespace {

constexpr float kEngineTorque = 300.0f;
constexpr float kRadius = 0.33f;
// Top speed in km/h, engine torque in Nm, wheel radius in m and mass in kg.
constexpr GearingInput kCar{200.0f, kEngineTorque, kRadius, 1300.0f};

struct PowertrainRig {
    PowertrainTuning tuning;
    // Reads tuning, so it must be declared after it. Changing tuning later does not alter these
    // ratios.
    Gearing gearing = makeGearing(tuning, kCar);
    GearboxState box;

    // Speeds are in m/s, so the default limit of 200 km/h is about 55.6. The wheel is taken to
    // roll without slip: 10 m/s on a 0.33 m radius gives about 30.3 rad/s.
    PowertrainOutput step(float gas, float brake, float speed, float limit = 200.0f / 3.6f) {
        PowertrainInput in;
        in.gas = gas;
        in.brake = brake;
        in.forwardSpeed = speed;
        in.wheelAngularVelocity = speed / kRadius;
        in.speedLimit = limit;
        return stepPowertrain(tuning, gearing, box, kEngineTorque, in);
    }
};

TEST(Powertrain, TopGearOutpullsDragAtTopSpeed) {
    PowertrainRig rig;
    const float top = 200.0f / 3.6f;
    rig.box.gear = rig.gearing.gears;
    // Measured at 97 % because the governor leaves no torque at the limit itself. Dividing by the
    // radius turns torque into a force that can be set against drag.
    const float force = rig.step(1.0f, 0.0f, top * 0.97f).wheelTorque / kRadius;
    const float drag = rig.gearing.dragCoefficient * top * top;
    EXPECT_GT(force, drag * 1.1f);
    // Raising the top speed (an upgrade) re-gears the car longer.
    GearingInput upgraded = kCar;
    upgraded.maxspeedKmh = 240.0f;
    const Gearing faster = makeGearing(rig.tuning, upgraded);
    // Gears count from 1 but ratios from 0, so top gear sits at gears - 1. A smaller ratio turns
    // the wheel faster for the same revs.
    EXPECT_LT(faster.ratios[faster.gears - 1], rig.gearing.ratios[rig.gearing.gears - 1]);
    EXPECT_FALSE(gearingMatches(rig.gearing, rig.tuning, upgraded));
    EXPECT_TRUE(gearingMatches(rig.gearing, rig.tuning, kCar));
}

TEST(Powertrain, StrongEnginesGetATallerFirstGear) {
    const PowertrainTuning tuning;
    GearingInput gentle = kCar, strong = kCar;
    gentle.engineTorqueNm = 150.0f;
    strong.engineTorqueNm = 600.0f;
    const Gearing weak = makeGearing(tuning, gentle), tall = makeGearing(tuning, strong);
    // A weak engine gets the full spread between first and top gear.
    EXPECT_FLOAT_EQ(weak.ratios[0] / weak.ratios[weak.gears - 1], tuning.gearSpread) << "not launch-limited";
    const float launchForce = strong.engineTorqueNm * tall.ratios[0] / kRadius;
    // A strong engine's first gear is set by the launch target instead: force over weight, here
    // 1300 kg * 9.81 = 12753 N, gives the acceleration in g.
    EXPECT_NEAR(launchForce / (strong.massKg * 9.81f), tuning.launchAccelerationG, 1e-3f);
    for (int i = 1; i < tall.gears; ++i) EXPECT_LT(tall.ratios[i], tall.ratios[i - 1]);
    GearingInput brutal = kCar;
    brutal.engineTorqueNm = 2000.0f;
    EXPECT_EQ(makeGearing(tuning, brutal).gears, 1) << "top gear alone is launch-limited";
}

TEST(Powertrain, GovernorHoldsTheSpeedLimit) {
    PowertrainRig rig;
    rig.box.gear = rig.gearing.gears;
    const float limit = 50.0f;
    EXPECT_GT(rig.step(1.0f, 0.0f, limit * 0.95f, limit).wheelTorque, 0.0f);
    // The cut comes at the limit exactly, not just above it.
    EXPECT_EQ(rig.step(1.0f, 0.0f, limit, limit).wheelTorque, 0.0f);
    EXPECT_EQ(rig.step(1.0f, 0.0f, limit * 1.01f, limit).wheelTorque, 0.0f);
}

TEST(Powertrain, ShiftsUpWithRevsAndDownWhenSlowing) {
    PowertrainRig rig;
    int gear = 1;
    for (float speed = 1.0f; speed < 55.0f; speed += 0.2f) {
        rig.step(1.0f, 0.0f, speed);
        // An ASSERT stops at the first wrong shift, so the message names the speed where it
        // happened.
        ASSERT_GE(rig.box.gear, gear) << "shifted down while accelerating at " << speed;
        gear = rig.box.gear;
    }
    EXPECT_EQ(gear, rig.gearing.gears);
    // Repeated steps leave time for several downshifts in a row.
    for (int i = 0; i < 200; ++i) rig.step(0.0f, 0.0f, 5.0f);
    EXPECT_LE(rig.box.gear, 2);
}

TEST(Powertrain, ShiftCutsTheTorqueForTheShiftTime) {
    PowertrainRig rig;
    // Goes from shift revs to road speed: rpm to rad/s, through first gear to the wheel, times the
    // radius, plus 1 % to be past the threshold. As an example, 6000 rpm is 628 rad/s, a ratio of
    // 10 leaves 62.8 at the wheel, and that is 20.7 m/s, or 20.9 with the margin.
    const float shiftSpeed = rig.tuning.shiftUpShare * rig.tuning.maxRPM / (60.0f / (2.0f * kPi)) /
                             rig.gearing.ratios[0] * kRadius * 1.01f;
    EXPECT_EQ(rig.step(1.0f, 0.0f, shiftSpeed).wheelTorque, 0.0f);
    EXPECT_EQ(rig.box.gear, 2);
    // The step that triggered the shift already gave no torque, so it counts as the first. The cap
    // of 100 ends the loop if torque never returns.
    int gapSteps = 1;
    while (rig.step(1.0f, 0.0f, shiftSpeed).wheelTorque == 0.0f && gapSteps < 100) ++gapSteps;
    // Time is counted in whole steps of 0.02 s, hence a tolerance of just over one step.
    EXPECT_NEAR(gapSteps * 0.02f, rig.tuning.shiftSeconds, 0.021f);
}

TEST(Powertrain, BrakeReversesOnlyOnceStopped) {
    PowertrainRig rig;
    const PowertrainOutput moving = rig.step(0.0f, 1.0f, 10.0f);
    EXPECT_EQ(rig.box.gear, 1);
    EXPECT_EQ(moving.brake, 1.0f);
    // At a standstill the same pedal selects reverse and drives backwards, so the brake itself
    // must let go.
    const PowertrainOutput stopped = rig.step(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(rig.box.gear, -1);
    EXPECT_LT(stopped.wheelTorque, 0.0f);
    EXPECT_EQ(stopped.brake, 0.0f);
    // Backing up: gas brakes until the car stands, then drives forward again.
    EXPECT_EQ(rig.step(1.0f, 0.0f, -3.0f).brake, 1.0f);
    EXPECT_EQ(rig.box.gear, -1);
    rig.step(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(rig.box.gear, 1);
}

TEST(Powertrain, ReverseIsSpeedLimited) {
    PowertrainRig rig;
    // Reverse is selected at a standstill first; the gear then carries over to the check at speed.
    rig.step(0.0f, 1.0f, 0.0f);
    ASSERT_EQ(rig.box.gear, -1);
    EXPECT_EQ(rig.step(0.0f, 1.0f, -rig.tuning.reverseSpeedKmh / 3.6f).wheelTorque, 0.0f);
}

TEST(Powertrain, ExtraTorqueNeedsNoGasAndRevsStayInRange) {
    PowertrainRig rig;
    PowertrainInput in;
    in.forwardSpeed = 10.0f;
    in.wheelAngularVelocity = 10.0f / kRadius;
    in.speedLimit = 60.0f;
    in.extraTorque = 50.0f;
    const float boosted = stepPowertrain(rig.tuning, rig.gearing, rig.box, kEngineTorque, in).wheelTorque;
    // Extra torque goes through the current gear like engine torque: 50 Nm times the ratio.
    EXPECT_NEAR(boosted, 50.0f * rig.gearing.ratios[rig.box.gear - 1], 0.1f);
    in.wheelAngularVelocity = 1e4f;  // wheels spinning in the air
    const PowertrainOutput out = stepPowertrain(rig.tuning, rig.gearing, rig.box, kEngineTorque, in);
    EXPECT_LE(out.rpm, rig.tuning.maxRPM);
    // A standing wheel would mean zero revs, so the idle speed has to act as the floor.
    in.wheelAngularVelocity = 0.0f;
    EXPECT_GE(stepPowertrain(rig.tuning, rig.gearing, rig.box, kEngineTorque, in).rpm, rig.tuning.idleRPM);
}

}  // namespace
}  // namespace skid
