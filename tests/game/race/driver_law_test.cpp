// The rival's driver law on a car that floats where the test puts it: steering, the speed limit
// and its re-draws, the ends of a route, progress and finish, and putting itself back.
#include <gtest/gtest.h>

#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "platform/mesh.h"
#include "platform/render.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Checks ZoltoAI on two levels. The parameter tables call steerToward and redrawLimit directly,
// with no world or car behind them. The DriverLawTest cases place a gravity-free rival at chosen
// spots on a four-waypoint route, run a few frames and read the fields the driver leaves behind.
// Since the test decides where the car is and how fast it moves, reaching a waypoint or passing
// the limit falls in a known frame.
struct SteerCase {
    float bearingDegrees, sensivity, speedKmh, steer;
};

class SteerLaw : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteerLaw, SteersInProportionToTheBearingAndFlipsWhenReversing) {
    const SteerCase c = GetParam();
    const float rad = c.bearingDegrees * kDeg2Rad;
    // A point 20 m away in the car's own frame: bearing 0 is straight ahead and positive bearings
    // lie towards positive x. The steer is degrees times sensivity, cut to the range -1 to 1, so
    // 10 * 0.05 gives 0.5 and 45 * 0.05 = 2.25 gives 1.
    const Vec3 local{std::sin(rad) * 20.0f, 0.0f, std::cos(rad) * 20.0f};
    EXPECT_NEAR(ZoltoAI::steerToward(local, c.sensivity, c.speedKmh), c.steer, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SteerLaw,
                         ::testing::Values(SteerCase{45, 0.05f, 60, 1.0f},    // clamped
                                           SteerCase{10, 0.05f, 60, 0.5f},
                                           SteerCase{-10, 0.05f, 60, -0.5f},
                                           SteerCase{10, 0.05f, -8, -0.5f},   // reversing
                                           SteerCase{-90, 0.05f, -8, 1.0f},
                                           SteerCase{10, 0.05f, 0, 0.5f},     // at rest: forwards
                                           SteerCase{0, 0.05f, 60, 0.0f}));

struct LimitCase {
    int position;
    float nextAngle, limit;
};

class LimitDraw : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitDraw, DrawsFromTheBendRangeElseTheLeadersElseTheOthers) {
    const LimitCase c = GetParam();
    ZoltoAI ai;
    ai.maxAngleLimite = 60.0f;
    // Each range has equal ends, so the random draw has one possible result, and 50, 100 or 130
    // tells which range it came from.
    ai.minSpeedAtTurn = ai.maxSpeedAtTurn = 50.0f;
    ai.liderMinRandLimitSpeed = ai.liderMaxRandLimitSpeed = 100.0f;
    ai.minRandLimitSpeed = ai.maxRandLimitSpeed = 130.0f;
    ai.position = c.position;
    Waypoint point;
    point.NextAngle = c.nextAngle;
    ai.redrawLimit(point);
    EXPECT_EQ(ai.maxSpeed, c.limit);
    // The bend angle is kept along with the limit, since braking for a bend later depends on
    // angleNow.
    EXPECT_EQ(ai.angleNow, c.nextAngle);
}

// The bend is tested before the place: position 3 at 20 degrees draws 50, not 130. An angle of
// exactly 60 still counts as a bend. Above it, position 1 draws 100 and position 2 draws 130.
INSTANTIATE_TEST_SUITE_P(Cases, LimitDraw,
                         ::testing::Values(LimitCase{1, 90, 100}, LimitCase{1, 30, 50}, LimitCase{1, 60, 50},
                                           LimitCase{2, 90, 130}, LimitCase{3, 20, 50},
                                           LimitCase{2, 170, 130}));

class DriverLawTest : public testing::WorldTest {
protected:
    /// A straight route north, waypoints every 50 m, and a rival floating at its start.
    void SetUp() override {
        world().build([&] {
            route = GameObject::create("route")->addComponent<Waypoints_Holder>();
            // The waypoints land at z = 50, 100, 150 and 200, so index 3 is the last and the first
            // lies 50 m ahead of the rival.
            for (int i = 0; i < 4; ++i) route->checkRay({0, 0, 50.0f * static_cast<float>(i + 1)});
            GameObject* go = GameObject::create("rival");
            body = go->addComponent<Rigidbody>();
            body->setUseGravity(false);
            go->addComponent<BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
            vehicle = go->addComponent<VehicleController>();
            ai = go->addComponent<ZoltoAI>();
            ai->wayHolder = route;
            // A waypoint counts as reached within 5 m, so a test can stand exactly on one or a
            // metre short of it.
            ai->changeDist = ai->distWayPos = 5.0f;
        });
    }
    /// Puts the rival at `p` facing north, at rest.
    void place(Vec3 p) {
        // Without this, speed left from an earlier step would carry the car off the spot before
        // the next check.
        body->setVelocity(Vec3::zero());
        ai->transform().setPositionAndRotation(p, Quat::identity());
    }
    Vec3 waypoint(int i) const { return route->at(i)->transform().position(); }

    Waypoints_Holder* route = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* vehicle = nullptr;
    ZoltoAI* ai = nullptr;
};

// The car reads the driver's commands from the frame before, so a value computed in one frame
// reaches gasInput in the next. Tests that look at the vehicle need one frame more than tests that
// look at the driver.
TEST_F(DriverLawTest, TakesTheCarOverAndHandsItsCommandsOnOneFrameLate) {
    EXPECT_TRUE(vehicle->AIController);
    EXPECT_EQ(vehicle->AiCar.get(), ai);
    ai->maxSpeed = 100.0f;
    frames(1);
    EXPECT_EQ(ai->target.get(), &route->at(0)->transform());
    EXPECT_EQ(ai->accel, 1.0f);     // computed: below the limit
    EXPECT_EQ(vehicle->gasInput, 0.0f);  // the car still has last frame's
    frames(1);
    EXPECT_EQ(vehicle->gasInput, 1.0f);
    ai->drive = false;
    // A value the driver would not produce here, so finding it unchanged two frames later shows
    // that nothing wrote to the gas.
    vehicle->gasInput = 0.3f;
    frames(2);
    EXPECT_EQ(vehicle->gasInput, 0.3f);  // gas is left alone without `drive`
}

struct LimitHoldCase {
    bool brakeOnTurn;
    float angleNow, accel, brake;
};

// At 72 km/h against a limit of 40 the gas is off in every case. The brake comes on in just one of
// the four, where brakeOnTurn is set and angleNow is within the bend limit.
TEST_F(DriverLawTest, AboveTheLimitItLiftsAndBrakesOnlyIntoBendsWhereAsked) {
    // maxAngleLimite is 60: 30 is a bend, 90 a straight.
    for (LimitHoldCase c : {LimitHoldCase{false, 90, 0, 0}, LimitHoldCase{false, 30, 0, 0},
                            LimitHoldCase{true, 90, 0, 0}, LimitHoldCase{true, 30, 0, 1}}) {
        ai->maxSpeed = 40.0f;
        ai->brakeOnTurn = c.brakeOnTurn;
        ai->angleNow = c.angleNow;
        body->setVelocity({0, 0, 20});  // 72 km/h
        frames(1);
        EXPECT_EQ(ai->accel, c.accel);
        EXPECT_EQ(ai->brake, c.brake) << "brakeOnTurn " << c.brakeOnTurn << " angle " << c.angleNow;
        // Takes the speed away and leaves the car where it is, so each case starts from rest.
        place(ai->transform().position());
    }
}

TEST_F(DriverLawTest, MovesOnAtEachWaypointAndReDrawsItsLimit) {
    route->at(1)->NextAngle = 10.0f;
    ai->changeSpeedByPos = true;
    // Equal ends again make the drawn limit exact. The 10 degrees given to waypoint 1 are well
    // under the bend limit, so the turn range is the one used.
    ai->minSpeedAtTurn = ai->maxSpeedAtTurn = 45.0f;
    frames(1);
    // One metre short is inside changeDist, so the next frame counts waypoint 0 as reached and
    // takes waypoint 1 as the target.
    place(waypoint(0) - Vec3(0, 0, 1));
    frames(1);
    EXPECT_EQ(ai->nWay, 1);
    EXPECT_EQ(ai->target.get(), &route->at(1)->transform());
    EXPECT_EQ(ai->maxSpeed, 45.0f);
}

struct EndCase {
    const char* name;
    bool loop, stop;
    bool moveWays, moveTarget, goCarStop, hasTarget;
    int nWay;
};

// Stopping keeps the target but ends moveWays and asks for a halt. Looping wraps nWay from 3 to 0
// and drives on. With neither flag the driver drops its target and both move flags, without asking
// for a stop.
TEST_F(DriverLawTest, AtTheLastWaypointItStopsLoopsOrIdles) {
    for (EndCase c : {EndCase{"stop", false, true, false, true, true, true, 3},
                      EndCase{"loop", true, false, true, true, false, true, 0},
                      EndCase{"idle", false, false, false, false, false, false, 3}}) {
        ai->loopMove = c.loop;
        ai->stopAfterLatestWaypoint = c.stop;
        // The previous case changed these fields, so they are put back to a driver under way to
        // the last waypoint before the next case runs.
        ai->moveWays = ai->moveTarget = true;
        ai->goCarStop = false;
        ai->nWay = 3;
        ai->target = &route->at(3)->transform();
        place(waypoint(3));
        frames(1);
        EXPECT_EQ(ai->moveWays, c.moveWays) << c.name;
        EXPECT_EQ(ai->moveTarget, c.moveTarget) << c.name;
        EXPECT_EQ(ai->goCarStop, c.goCarStop) << c.name;
        EXPECT_EQ(static_cast<bool>(ai->target), c.hasTarget) << c.name;
        EXPECT_EQ(ai->nWay, c.nWay) << c.name;
        if (c.loop) {
            EXPECT_EQ(ai->target.get(), &route->at(0)->transform());
        }
    }
}

TEST_F(DriverLawTest, OnALoopEveryWaypointCountsTheLastToo) {
    ai->loopMove = true;
    // Gives the driver its first target before the car is moved onto it.
    frames(1);
    // Two laps of the four waypoints, then the first again.
    for (int pass = 0; pass < 9; ++pass) {
        place(waypoint(pass % 4));
        frames(1);
    }
    // The total keeps growing over the laps, while nPass starts again with each one: nine passes
    // on four waypoints are two laps and one more.
    EXPECT_EQ(ai->passedWay, 9);
    EXPECT_EQ(ai->nPass, 1);
}

// Ten metres a second is 36 km/h, so the brake is fully on. At 0.3 m/s the car counts as standing
// and the brake is let go, with the gas still off.
TEST_F(DriverLawTest, StoppingBrakesUntilTheCarStands) {
    ai->goCarStop = true;
    body->setVelocity({0, 0, 10});
    frames(1);
    EXPECT_EQ(ai->accel, 0.0f);
    EXPECT_EQ(ai->brake, 1.0f);
    body->setVelocity({0, 0, 0.3f});  // about 1 km/h
    frames(1);
    EXPECT_EQ(ai->brake, 0.0f);
}

// The score is the number of waypoints passed less a thousandth for each metre to the next, so
// none passed and 20 m to go gives -0.02.
TEST_F(DriverLawTest, ProgressCountsWaypointsPassedAndAFinishAddsFiveThousand) {
    place({0, 0, 30});
    frames(1);
    EXPECT_NEAR(ai->PositionScore, -0.02f, 1e-4f);  // 20 m short of the first waypoint
    // With two waypoints passed and 50 m to go the score is 1.95, still short. Standing on the
    // third brings it to 2.0, which ends the race there and gives 5000 + 2.
    ai->WinScore = 2.0f;
    // The place held at the finish is what finishPlace keeps.
    ai->position = 3;
    for (int i = 0; i < 3 && !ai->finishedRace; ++i) {
        place(waypoint(i));
        frames(1);
    }
    EXPECT_EQ(ai->passedWay, 3);
    EXPECT_TRUE(ai->finishedRace);
    EXPECT_TRUE(ai->goCarStop);
    EXPECT_FALSE(ai->moveWays);
    EXPECT_EQ(ai->finishPlace, 3);
    const float finished = ai->PositionScore;
    EXPECT_NEAR(finished, 5002.0f, 1e-3f);
    // Another waypoint reached after the finish would raise a score that was still being tracked.
    place(waypoint(3));
    frames(5);
    EXPECT_EQ(ai->PositionScore, finished);  // no longer tracked
}

TEST_F(DriverLawTest, WaitsOutItsStartDelayWithoutDriving) {
    ai->waitStart = true;
    ai->startWait = 0.5f;
    // Ten frames are about a sixth of a second, well inside the half-second delay. The thirty
    // after them take it past the end, with room for the frame the car lags behind.
    frames(10);
    EXPECT_TRUE(ai->waitStart);
    EXPECT_EQ(vehicle->gasInput, 0.0f);
    frames(30);
    EXPECT_FALSE(ai->waitStart);
    EXPECT_EQ(vehicle->gasInput, 1.0f);
}

TEST_F(DriverLawTest, RandomStatsDrawTheStartDelayAndTheHighSpeedLockAtCreation) {
    ZoltoAI* drawn = nullptr;
    VehicleController* other = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("rival2");
        go->addComponent<Rigidbody>()->setUseGravity(false);
        other = go->addComponent<VehicleController>();
        drawn = go->addComponent<ZoltoAI>();
        // These fields are set inside the build block because the draws are already done when
        // build returns; the checks below run no frame first.
        drawn->randomStats = true;
        drawn->startWaitMin = 2.0f;
        drawn->startWaitMax = 3.0f;
        drawn->steeringMinAngle = 20.0f;
        drawn->steeringMaxAngle = 22.0f;
    });
    EXPECT_TRUE(drawn->waitStart);
    EXPECT_GE(drawn->startWait, 2.0f);
    EXPECT_LE(drawn->startWait, 3.0f);
    // The steering angles are given on the driver, but the drawn value ends up on the car.
    EXPECT_GE(other->highSpeedSteerAngleDegrees, 20.0f);
    EXPECT_LE(other->highSpeedSteerAngleDegrees, 22.0f);
    // The two flags are set to the opposite of what StartingCar leaves, so the call has to change
    // both.
    drawn->drive = false;
    drawn->goCarStop = true;
    drawn->StartingCar();
    EXPECT_TRUE(drawn->drive);
    EXPECT_FALSE(drawn->goCarStop);
}

TEST_F(DriverLawTest, RespawnAtTheFirstWaypointUsesTheLastAndFacesTheTarget) {
    // Respawn turns the car towards the current target, so one frame is run first to have one:
    // waypoint 0.
    frames(1);
    body->setVelocity({3, 0, 3});
    ai->inWater = true;
    // The car goes back to the waypoint before nWay. For index 0 that wraps to index 3 at z = 200,
    // and waypoint 0 at z = 50 then lies behind it, hence the half turn.
    ai->nWay = 0;
    ai->Respawn();
    EXPECT_EQ(ai->transform().position(), waypoint(3) + Vec3(0, 1.1f, 0));
    EXPECT_NEAR(ai->transform().eulerAngles().y, 180.0f, 0.01f);  // back towards waypoint 0
    EXPECT_EQ(body->velocity(), Vec3::zero());
    EXPECT_FALSE(ai->inWater);
    // The plain case: back to waypoint 1 at z = 100, facing waypoint 2 at z = 150, which is due
    // north.
    ai->nWay = 2;
    ai->target = &route->at(2)->transform();
    ai->Respawn();
    EXPECT_EQ(ai->transform().position(), waypoint(1) + Vec3(0, 1.1f, 0));
    EXPECT_NEAR(Vec3::angle(ai->transform().forward(), {0, 0, 1}), 0.0f, 0.01f);
}

TEST_F(DriverLawTest, InWaterItRespawnsAfterItsWaitOnlyOnceUnderWay) {
    world().build([&] {
        GameObject* water = GameObject::create("lake");
        water->setTag("Water");
        // The water covers z = 165 to 175, between waypoint 2 at 150 and waypoint 3 at 200, so the
        // respawn goes back to waypoint 2.
        water->transform().setPosition({0, 0, 170});
        auto* box = water->addComponent<BoxCollider>();
        box->setSize({20, 4, 10});
        box->setIsTrigger(true);
    });
    // The driver's state is written by hand as if it had already passed waypoints, since a car
    // that has only just started would not be put back.
    ai->nWay = 3;
    ai->target = &route->at(3)->transform();
    ai->passedWay = 4;  // well under way
    ai->nPass = 3;
    ai->target2 = &route->at(3)->transform();
    place({0, 0, 170});
    body->setVelocity({0, 0, 15});  // fast, but in water
    frames(2);
    ASSERT_TRUE(ai->inWater);
    const int waited = framesUntil([&] { return !ai->inWater; }, 200);
    // About 90 frames, which is a second and a half at 60 frames a second.
    EXPECT_GE(waited, 85);
    EXPECT_LE(waited, 95);
    EXPECT_EQ(ai->transform().position(), waypoint(2) + Vec3(0, 1.1f, 0));
}

TEST_F(DriverLawTest, RandomTargetsLieInsideTheWaypointBoxAndDifferEachPass) {
    auto box = std::make_shared<Mesh>();
    // Two opposite corners are enough to give the mesh a box from -4 to 4 across, 0 to 2 up and -1
    // to 1 along.
    box->vertices = {{-4, 0, -1}, {4, 2, 1}};
    for (int i = 0; i < route->count(); ++i) route->at(i)->gameObject().addComponent<MeshFilter>()->mesh = box;
    std::vector<Vec3> aims;
    world().build([&] {
        GameObject* go = GameObject::create("rival2");
        go->addComponent<Rigidbody>()->setUseGravity(false);
        go->addComponent<VehicleController>();
        auto* other = go->addComponent<ZoltoAI>();
        other->wayHolder = route;
        other->randomZPoint = true;
        other->loopMove = true;
        other->changeDist = 3.0f;
        // The fixture's pointers now refer to the second rival, so place() moves that car instead
        // of the first.
        ai = other;
        body = go->getComponent<Rigidbody>();
    });
    frames(1);
    ASSERT_TRUE(ai->zPoint);
    EXPECT_EQ(ai->zPoint->gameObject().name(), "Zpoint rival2");
    for (int pass = 0; pass < 8; ++pass) {
        const int index = ai->nWay;
        // Has to be read before the car is moved there: the next frame reaches the waypoint and
        // shifts the same zPoint object to the next one.
        const Vec3 local = ai->zPoint->position() - waypoint(index);
        EXPECT_TRUE(local.x >= -4 && local.x <= 4 && local.y >= 0 && local.y <= 2 && local.z >= -1 && local.z <= 1);
        aims.push_back(local);
        place(ai->zPoint->position());
        frames(1);
        EXPECT_EQ(ai->target.get(), ai->zPoint.get());
    }
    // With four waypoints on a loop, passes 0 and 4 aim at the same one, as do passes 1 and 5.
    EXPECT_NE(aims[0], aims[4]);  // the same waypoint, another point
    EXPECT_NE(aims[1], aims[5]);
}

}  // namespace
}  // namespace skid
