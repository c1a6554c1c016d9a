// Rivals on the real car physics: laps of a looped route on flat ground, and getting back on the
// route when stuck against a wall or lying on the roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/driving/vehicle_hooks.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "packages/vehicle/vehicle_fixture.h"

namespace skid {
namespace {

// Puts a catalogue car with a rival driver on a ring of twelve waypoints and lets the physics run.
// SetUp lays and grounds the route first, because the car takes its position and heading from the
// first waypoint, and adds the driver last. The tests then watch the car's distance from the ring,
// its speed and its jumps back onto the route. The conditions given to runUntil also gather those
// readings while time passes.
constexpr float kRadius = 40.0f;
constexpr int kPoints = 12;
const Vec3 kCentre{0.0f, 0.0f, 80.0f};

class RivalDrivingTest : public testing::VehicleTest {
protected:
    /// A clockwise ring laid 5 m up and dropped onto the ground, and a rival at its first waypoint.
    void SetUp() override {
        world().build([&] {
            route = GameObject::create("route")->addComponent<Waypoints_Holder>();
            for (int i = 0; i < kPoints; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / kPoints;
                // The ring starts at the left and runs clockwise: i = 0 gives (-40, 5, 80) and i =
                // 3, a quarter turn on, gives (0, 5, 120).
                route->checkRay(kCentre + Vec3(-std::cos(a) * kRadius, 5.0f, std::sin(a) * kRadius));
            }
            route->lookStart();
            route->groundall();
            route->nextAngleCalculate();
        });
        const Transform& first = route->at(0)->transform();
        car = addCatalogueCar(0, first.position() + Vec3(0, 0.3f, 0));
        car->transform().setRotation(first.rotation());
        world().build([&] {
            ai = car->gameObject().addComponent<ZoltoAI>();
            ai->wayHolder = route;
            ai->loopMove = true;
            // The car stands at waypoint 0, so the first one to aim for is 1.
            ai->nWay = ai->nPass = 1;
            ai->maxSpeed = 45.0f;
            // Neighbouring waypoints are 2 × 40 × sin 15° = 20.7 m apart, so a car at one of them
            // is not yet within 8 m of the next.
            ai->changeDist = ai->distWayPos = 8.0f;
        });
    }
    // Distance from the circle across the ground, inside or outside alike. The legs between
    // waypoints are straight, so a car exactly on the middle of one already reads 40 - 40 × cos
    // 15°, about 1.4 m.
    float offRoute() const {
        const Vec3 p = car->transform().position() - kCentre;
        return std::fabs(std::sqrt(p.x * p.x + p.z * p.z) - kRadius);
    }
    // A respawn goes to the waypoint before the one aimed at, 1.1 m above it. Aiming at 0 wraps
    // back to the last waypoint, 11.
    Vec3 respawnPoint(int nWay) const {
        const int back = nWay == 0 ? route->count() - 1 : nWay - 1;
        return route->at(back)->transform().position() + Vec3(0, 1.1f, 0);
    }

    Waypoints_Holder* route = nullptr;
    VehicleController* car = nullptr;
    ZoltoAI* ai = nullptr;
};

TEST_F(RivalDrivingTest, RouteIsGroundedOnTheRealGround) {
    for (int i = 0; i < route->count(); ++i) {
        EXPECT_NEAR(route->at(i)->transform().position().y, 0.0f, 1e-3f);
        EXPECT_EQ(route->at(i)->hit.collider->gameObject().name(), "Test Ground");
    }
}

TEST_F(RivalDrivingTest, FollowsALoopedRouteForLapsWithoutLeavingIt) {
    float worst = 0.0f, fastest = 0.0f;
    const float took = runUntil(
        [&] {
            worst = std::max(worst, offRoute());
            fastest = std::max(fastest, car->speed);
            return ai->passedWay >= 3 * (kPoints - 1);
        },
        120.0f);
    EXPECT_GT(took, 0.0f) << "passed " << ai->passedWay;
    EXPECT_LT(worst, 8.0f);
    EXPECT_LT(fastest, 45.0f * 1.2f);  // the limit holds, give or take a lift's delay
    EXPECT_GT(fastest, 30.0f);
}

TEST_F(RivalDrivingTest, StuckAgainstAWallItRespawnsOnTheRouteWithinFiveSeconds) {
    // The rival first gets well under way, so the wall stops a moving car and the respawn point is
    // not the one it started from.
    ASSERT_GT(runUntil([&] { return ai->PositionScore > 3.5f; }, 60.0f), 0.0f);
    const Vec3 ahead = car->transform().position() + car->transform().forward() * 7.0f;
    world().build([&] {
        GameObject* wall = GameObject::create("wall");
        wall->transform().setPositionAndRotation(ahead + Vec3(0, 1.5f, 0), car->transform().rotation());
        wall->addComponent<BoxCollider>()->setSize({12, 3, 1});
    });
    Vec3 last = car->transform().position();
    int aimedAt = ai->nWay;
    bool jumped = false;
    const float started = static_cast<float>(world().clock().time);
    const float at = runUntil(
        [&] {
            const Vec3 now = car->transform().position();
            // More than 3 m between two checks can only be a respawn: at 15 m/s, above the speed
            // limit set here, driving that far would take 0.2 seconds.
            jumped = Vec3::distance(now, last) > 3.0f;
            // The target is noted only up to the jump, because the respawn point has to be worked
            // out from the waypoint aimed at before it.
            if (!jumped) {
                last = now;
                aimedAt = ai->nWay;
            }
            return jumped;
        },
        10.0f);
    ASSERT_GT(at, 0.0f);
    // runUntil gives the time on the clock, not the time spent, so the start is taken off.
    EXPECT_LE(at - started, 5.0f);
    EXPECT_LT(Vec3::distance(car->transform().position(), respawnPoint(aimedAt)), 0.5f);
}

TEST_F(RivalDrivingTest, OnItsRoofTheCarsOwnResetPutsItBackOnTheRoute) {
    installGameVehicleHooks();
    ai->useAutoReset = false;  // leave it to the car's reset
    // The car lies upside down in the middle of the ring, 40 m from each waypoint. It passes none,
    // still aims at 1, and so has to come back at waypoint 0.
    car->transform().setPositionAndRotation(kCentre + Vec3(0, 1.5f, 0), Quat::euler(0, 30, 180));
    const float took = runUntil([&] { return Vec3::distance(car->transform().position(), respawnPoint(1)) < 0.3f; }, 8.0f);
    EXPECT_GT(took, 3.0f);
    EXPECT_LT(took, 6.0f);
    EXPECT_NEAR(std::fabs(car->transform().eulerAngles().z), 0.0f, 0.01f);
}

TEST_F(RivalDrivingTest, SpareWorkSwitchesReachTheFourWheelsAndTheCar) {
    ai->NoDamage = true;
    ai->NoWheelRaycast = true;
    ai->NoWheelSmoke = true;
    // The switches are set on the rival, and it takes a frame for them to reach the car and its
    // wheels.
    frames(1);
    EXPECT_FALSE(car->useDamage);
    for (const auto& w : car->wheels()) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->noRays);
        EXPECT_FALSE(w->noSlip) << "only the switches set reach the wheels";
        EXPECT_TRUE(w->noSmoke);
        EXPECT_NE(std::find(ai->wheels.begin(), ai->wheels.end(), w), ai->wheels.end());
    }
    ai->StartingCar();
    seconds(8.0f);
    EXPECT_LT(offRoute(), 4.0f) << "the cheap rival still drives its route";
}

}  // namespace
}  // namespace skid
