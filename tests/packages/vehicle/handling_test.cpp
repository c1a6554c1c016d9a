// Handling targets of every catalogue car on the flat test ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/cars/car_profile.h"
#include "packages/vehicle/vehicle_fixture.h"

namespace skid {
namespace {

using testing::VehicleTest;

/// What each car must do: 0-100 km/h from rest at full gas, and a full stop from 100 km/h.
struct Target {
    float fastest0to100 = 4.0f;  // s
    float slowest0to100 = 9.0f;  // s
    float brake100Meters = 60.0f;
};

// The road cars, the buggy (17) and the kart (18) share the road-car target. The monster truck
// (16) runs a lorry engine with a soft launch in a 2.6 t body: it may take up to 10 s to 100.
Target targetFor(int id) { return id == 16 ? Target{5.0f, 10.0f, 60.0f} : Target{}; }

// Long straights start far back on the ground so the top-speed run stays on it.
constexpr Vec3 kStart{0.0f, 0.0f, -5800.0f};

class HandlingTest : public VehicleTest, public ::testing::WithParamInterface<int> {
protected:
    VehicleController* car = addCatalogueCar(GetParam(), kStart);
    const content::CarProfile& entry = content::carProfile(GetParam());

    void settle() { seconds(1.0f); }
};

TEST_P(HandlingTest, ReachesHundredInTimeAndTopSpeedWithoutPassingIt) {
    ASSERT_NE(car, nullptr);
    settle();
    const Target target = targetFor(GetParam());
    const double start = world().clock().time;
    const float at100 = runUntil([&] {
        pedals(*car, 1.0f);
        return car->speed >= 100.0f;
    }, 30.0f);
    ASSERT_GE(at100, 0.0f) << entry.name << " never reached 100 km/h";
    const float time100 = at100 - static_cast<float>(start);
    EXPECT_GE(time100, target.fastest0to100) << entry.name;
    EXPECT_LE(time100, target.slowest0to100) << entry.name;

    // Full gas until the speed stops rising.
    float fastest = 0.0f, windowStart = 0.0f;
    int steadyWindows = 0;
    for (int window = 0; window < 40 && steadyWindows < 2; ++window) {
        windowStart = car->speed;
        runFor(2.5f, [&] { fastest = std::max(fastest, car->speed); });
        steadyWindows = std::fabs(car->speed - windowStart) < 0.2f ? steadyWindows + 1 : 0;
    }
    const float top = car->speed;
    std::printf("[handling] car %2d %-13s 0-100 %.2f s, top %.1f km/h (max %.1f, target %.0f)\n", GetParam(),
                entry.name, time100, top, fastest, car->maxspeed);
    EXPECT_EQ(steadyWindows, 2) << entry.name << " still accelerating after 100 s";
    EXPECT_GE(top, car->maxspeed * 0.97f) << entry.name;
    EXPECT_LE(fastest, car->maxspeed * 1.01f) << entry.name;
    EXPECT_LT(std::fabs(car->transform().position().x - kStart.x), 5.0f) << entry.name << " wandered off straight";
}

TEST_P(HandlingTest, StopsFromHundredWithinTheBrakingDistance) {
    ASSERT_NE(car, nullptr);
    settle();
    ASSERT_TRUE(reachSpeed(*car, 100.0f, 30.0f)) << entry.name;
    pedals(*car, 0.0f, 1.0f);
    const Vec3 from = car->transform().position();
    ASSERT_GE(runUntil([&] { return car->speed < 0.5f; }, 15.0f), 0.0f) << entry.name;
    const float meters = Vec3::distance(car->transform().position(), from);
    std::printf("[handling] car %2d %-13s brake 100-0 %.1f m\n", GetParam(), entry.name, meters);
    EXPECT_LE(meters, targetFor(GetParam()).brake100Meters) << entry.name;
    EXPECT_LT(rollDegrees(*car), 5.0f);
}

TEST_P(HandlingTest, HandbrakeTurnSlidesTheRear) {
    ASSERT_NE(car, nullptr);
    addSkidMarks();
    settle();
    ASSERT_TRUE(reachSpeed(*car, 60.0f, 30.0f)) << entry.name;
    pedals(*car, 0.0f, 0.0f, 1.0f, 1.0f);
    float skidding = 0.0f, longest = 0.0f;
    runFor(2.0f, [&] {
        int flagged = 0;
        for (const auto& w : car->wheels()) flagged += w->drift ? 1 : 0;
        skidding = flagged >= 2 ? skidding + kFrame : 0.0f;
        longest = std::max(longest, skidding);
    });
    EXPECT_GE(longest, 0.5f) << entry.name;
    EXPECT_LT(rollDegrees(*car), 30.0f) << entry.name;
}

TEST_P(HandlingTest, FullSteerBelowEightyNeitherFlipsNorSinks) {
    ASSERT_NE(car, nullptr);
    settle();
    for (float kmh : {30.0f, 55.0f, 77.0f}) {
        ASSERT_TRUE(reachSpeed(*car, kmh, 30.0f)) << entry.name;
        float worstRoll = 0.0f, lowest = 1e9f;
        runFor(6.0f, [&] {
            // Hold the speed under 80 km/h with the gas, at full lock.
            pedals(*car, car->speed < kmh ? 1.0f : 0.0f, 0.0f, 1.0f);
            worstRoll = std::max(worstRoll, rollDegrees(*car));
            lowest = std::min(lowest, car->transform().position().y);
            ASSERT_LT(car->speed, 80.0f);
        });
        EXPECT_LT(worstRoll, 30.0f) << entry.name << " at " << kmh << " km/h";
        EXPECT_GT(lowest, -0.05f) << entry.name << " sank into the ground at " << kmh << " km/h";
        EXPECT_FALSE(car->groundedAll) << entry.name;
        pedals(*car, 0.0f);
        car->canControl = false;
        runUntil([&] { return car->speed < 1.0f; }, 20.0f);
        car->canControl = true;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HandlingTest, ::testing::Range(0, content::kCarCount),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

}  // namespace
}  // namespace skid
