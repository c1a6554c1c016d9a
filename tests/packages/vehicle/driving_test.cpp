// Driving behaviour on the flat test ground: the aids against a car without them, the
// hand-brake slide, boost and the handling profiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_fixture.h"

namespace skid {
namespace {

using testing::VehicleTest;

// Runs single cars on the fixture's ground, with no settings beyond those of the shared test car.
class DrivingTest : public VehicleTest {};

// --- driver aids ---

// Two cars side by side, one with the aid switched off, driven the same.
class AidTest : public VehicleTest {
protected:
    // The base constructor lays the ground before these initialisers run, so both cars have
    // something to stand on. They start 20 m apart in one world and so go through the same frames.
    VehicleController* with = addTestCar({.position = {-10.0f, 0.0f, 0.0f}});
    VehicleController* without = addTestCar({.position = {10.0f, 0.0f, 0.0f}});
    void both(float gas, float brake = 0.0f, float steer = 0.0f, float handbrake = 0.0f) {
        pedals(*with, gas, brake, steer, handbrake);
        pedals(*without, gas, brake, steer, handbrake);
    }
    // Zero is the starting value, so a car whose wheels all spin forwards reads 0. A wheel
    // standing still under a moving car reads -1.
    static float lowestSlip(const VehicleController& car) {
        float lowest = 0.0f;
        for (const auto& w : car.wheels()) lowest = std::min(lowest, w->slipRatio());
        return lowest;
    }
    // Undriven wheels are left out, as engine torque cannot spin them.
    static float highestDrivenSlip(const VehicleController& car) {
        float highest = 0.0f;
        for (const auto& w : car.wheels())
            if (w->powered) highest = std::max(highest, w->slipRatio());
        return highest;
    }
};

// Both cars reach at least 100 km/h and then brake fully. The test compares the deepest slip on
// the way down and the distance to a standstill.
TEST_F(AidTest, AbsKeepsTheWheelsTurningAndStopsShorter) {
    without->ABS = false;
    both(1.0f);
    ASSERT_GE(runUntil([&] { return with->speed >= 100.0f && without->speed >= 100.0f; }, 20.0f), 0.0f);
    both(0.0f, 1.0f);
    // Taken before the first braking frame runs, so the distances cover the whole stop.
    const Vec3 startWith = with->transform().position(), startWithout = without->transform().position();
    float slipWith = 0.0f, slipWithout = 0.0f;
    float distWith = -1.0f, distWithout = -1.0f;
    runFor(8.0f, [&] {
        // Slip counts only above 10 km/h, which keeps the last moments of the stop from being read
        // as a locked wheel.
        if (with->speed > 10.0f) slipWith = std::min(slipWith, lowestSlip(*with));
        if (without->speed > 10.0f) slipWithout = std::min(slipWithout, lowestSlip(*without));
        // A negative distance means not stopped yet. The first frame under 1 km/h fills it in and
        // later frames leave it alone, so creeping afterwards adds nothing.
        if (distWith < 0.0f && with->speed < 1.0f) distWith = Vec3::distance(with->transform().position(), startWith);
        if (distWithout < 0.0f && without->speed < 1.0f)
            distWithout = Vec3::distance(without->transform().position(), startWithout);
    });
    EXPECT_GT(slipWith, -0.5f) << "ABS let a wheel lock";
    EXPECT_LT(slipWithout, -0.9f) << "full brakes should lock without ABS";
    ASSERT_GT(distWith, 0.0f);
    ASSERT_GT(distWithout, 0.0f);
    EXPECT_LT(distWith, distWithout);
}

TEST_F(AidTest, TcsTamesWheelSpinAtLaunch) {
    without->TCS = false;
    // Short first gear: more torque than the rear tyres can take.
    with->powertrain.launchAccelerationG = without->powertrain.launchAccelerationG = 1.5f;
    // Lets both cars settle on their wheels before the launch.
    seconds(1.0f);
    both(1.0f);
    float spinWith = 0.0f, spinWithout = 0.0f;
    runFor(2.0f, [&] {
        spinWith = std::max(spinWith, highestDrivenSlip(*with));
        spinWithout = std::max(spinWithout, highestDrivenSlip(*without));
    });
    EXPECT_GT(spinWithout, 0.5f) << "the test car should spin its wheels without TCS";
    // The limit is relative: if the car without the aid peaks at a slip of 1.0, the other must
    // stay below 0.6.
    EXPECT_LT(spinWith, spinWithout * 0.6f);
}

TEST_F(AidTest, EspCatchesASpin) {
    with->ESP = true;
    without->ESP = false;
    // The steering helper is off on both cars, so ESP is the only setting that differs between
    // them.
    with->steeringHelper = without->steeringHelper = false;
    both(1.0f);
    ASSERT_GE(runUntil([&] { return with->speed >= 80.0f && without->speed >= 80.0f; }, 20.0f), 0.0f);
    const float yawWith = with->transform().eulerAngles().y, yawWithout = without->transform().eulerAngles().y;
    // Full lock and hand brake for 0.3 s upset the car, then the wheel goes straight with light
    // gas, and the next 2.5 s show who catches the slide.
    both(0.3f, 0.0f, 1.0f, 1.0f);
    seconds(0.3f);
    both(0.3f);
    seconds(2.5f);
    // The difference is taken the short way round the circle, so a heading going from 350 to 20
    // degrees counts as 30, not 330.
    const float turnWith = std::fabs(mathf::deltaAngle(yawWith, with->transform().eulerAngles().y));
    const float turnWithout = std::fabs(mathf::deltaAngle(yawWithout, without->transform().eulerAngles().y));
    EXPECT_LT(turnWith, turnWithout - 10.0f);
    // The turn must also have ended: a small heading change with the car still rotating would not
    // count as caught.
    EXPECT_LT(std::fabs(with->body()->angularVelocity().y), 0.3f);
}

TEST_F(DrivingTest, HandbrakeSlideRecoversOnceReleased) {
    addSkidMarks();
    VehicleController* car = addTestCar();
    ASSERT_TRUE(reachSpeed(*car, 60.0f));
    pedals(*car, 0.0f, 0.0f, 1.0f, 1.0f);
    seconds(0.8f);
    // Wheels 2 and 3 are the rear pair, following the order in which the fixture creates them.
    EXPECT_TRUE(car->wheels()[2]->drift && car->wheels()[3]->drift) << "the rear should slide";
    pedals(*car, 0.3f);
    // Recovery needs both conditions in the same frame: no wheel flagged as sliding and hardly any
    // yaw left.
    const float recovered = runUntil([&] {
        bool sliding = false;
        for (const auto& w : car->wheels()) sliding = sliding || w->drift;
        return !sliding && std::fabs(car->body()->angularVelocity().y) < 0.2f;
    }, 5.0f);
    EXPECT_GE(recovered, 0.0f) << "still sliding 5 s after letting go";
    EXPECT_LT(rollDegrees(*car), 10.0f);
}

TEST_F(DrivingTest, BoostPassesTopSpeedOnlyWhileHeld) {
    VehicleController* car = addTestCar();
    const float top = car->maxspeed;
    // Waits for 98 % because drive ends at the limit itself. With a top speed of 200 km/h that is
    // 196, after which the car may not pass 202. Full gas stays on from here to the end of the
    // test.
    ASSERT_TRUE(reachSpeed(*car, top * 0.98f, 60.0f));
    seconds(3.0f);
    EXPECT_LE(car->speed, top * 1.01f);
    car->boostInput = true;
    float fastest = 0.0f;
    runFor(8.0f, [&] { fastest = std::max(fastest, car->speed); });
    EXPECT_GT(fastest, top * 1.05f);
    // Boost raises the limit by its share but does not remove it; the 1 % is tolerance.
    EXPECT_LE(fastest, top * car->boostTopSpeedShare * 1.01f);
    car->boostInput = false;
    // Gives the car time to fall back from the boosted speed while the gas is still held.
    seconds(10.0f);
    EXPECT_LE(car->speed, top * 1.01f);
}

// --- handling profiles ---

struct Cornering {
    float bodySlipDegrees = 0.0f;  // heading against direction of travel, mean over a second
    float rearSlide = 0.0f;        // mean rear sideways slip, multiples of the peak
};

class ProfileTest : public VehicleTest {
protected:
    // Drives one car at full lock near 70 km/h and averages its slide. Each call starts a new
    // world, so the second profile is measured from the same start as the first.
    Cornering corner(HandlingProfile profile) {
        VehicleSettings::instance().profile = profile;
        newWorld();
        VehicleController* car = addTestCar();
        // An ASSERT macro cannot be used here, since it returns without a value and this function
        // returns a result.
        EXPECT_TRUE(reachSpeed(*car, 70.0f));
        // Gas is either full or off around 70 km/h, which keeps the profiles comparable at nearly
        // the same speed.
        auto hold = [&] { pedals(*car, car->speed < 70.0f ? 1.0f : 0.0f, 0.0f, 1.0f); };
        // Two seconds at full lock let the turn-in pass before sampling starts.
        runFor(2.0f, hold);
        Cornering c;
        int samples = 0;
        runFor(1.0f, [&] {
            hold();
            c.bodySlipDegrees += Vec3::angle(car->transform().forward(), car->body()->velocity());
            // Half the sum is the mean of the two rear wheels: slips of 1.0 and 2.0 add 1.5.
            c.rearSlide += 0.5f * (car->wheels()[2]->sidewaysSlip + car->wheels()[3]->sidewaysSlip);
            ++samples;
        });
        c.bodySlipDegrees /= samples;
        c.rearSlide /= samples;
        return c;
    }
};

TEST_F(ProfileTest, DriftLetsTheRearSlideWhereRacingGrips) {
    const Cornering drift = corner(HandlingProfile::Drift);
    const Cornering racing = corner(HandlingProfile::Racing);
    // The margins keep a tiny difference from passing: a racing slide of 1.0 needs more than 1.2
    // from drift.
    EXPECT_GT(drift.rearSlide, racing.rearSlide * 1.2f);
    EXPECT_GT(drift.bodySlipDegrees, racing.bodySlipDegrees + 3.0f);
    EXPECT_LT(racing.bodySlipDegrees, 10.0f) << "racing should hold its line at full lock";
}

}  // namespace
}  // namespace skid
