// A race on the real car physics: the player and one rival on a straight route over flat ground,
// from the countdown to the finish, with the place, coins and level key it pays.
#include <gtest/gtest.h>

#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "packages/vehicle/vehicle_fixture.h"

namespace skid {
namespace {

// Races two catalogue cars over flat ground and checks what the finish pays. build() lays the
// route, adds the cars, attaches the driver and the tracker to them and then wires up the mission.
// From there drive() works the player's pedals step by step while the rival drives itself, until
// the mission reports finishedMap. The rival's top speed and the player's gas decide who wins, so
// each test picks a pair far enough apart.
constexpr int kWaypoints = 10;
constexpr float kSpacingM = 30.0f;

class MissionDriveTest : public testing::VehicleTest {
protected:
    void build(float rivalKmh) {
        world().build([&] {
            GameObject::create("AILevel");
            route = GameObject::create("route")->addComponent<Waypoints_Holder>();
            for (int i = 1; i <= kWaypoints; ++i) route->checkRay({0.0f, 0.0f, kSpacingM * static_cast<float>(i)});
            route->lookStart();
        });
        player = addCatalogueCar(0, {-3.0f, 0.3f, 0.0f});
        rivalCar = addCatalogueCar(1, {3.0f, 0.3f, 0.0f});
        world().build([&] {
            rival = rivalCar->gameObject().addComponent<ZoltoAI>();
            rival->wayHolder = route;
            rival->maxSpeed = rivalKmh;
            rival->stopAfterLatestWaypoint = true;
            rival->changeDist = rival->distWayPos = 8.0f;
            // Comes to 8.95. With nine waypoints counted and at most 38 m left to the tenth, the
            // score is at least 8.962, so the race ends as soon as the ninth is counted.
            rival->WinScore = kWaypoints - 1.05f;
            tracker = player->gameObject().addComponent<playerPosition>();
            mission = GameObject::create("Mission")->addComponent<CarsPositions>();
            mission->cars.emplace_back(rival);
            mission->wayholder = route;
            mission->winScore = kWaypoints - 1.05f;
            mission->wayChangeDistPlayer = 8.0f;
            mission->waitingTime = 3.0f;
            mission->playerPos = tracker;
        });
        // Runs after the mission has its tracker and the cars exist, since it hands the player's
        // values over.
        mission->setPlayerValues();
    }
    /// The player's driving: flat out along x = -3 whenever the car is the player's to drive.
    void drive(float gas) {
        // Leaves the pedals alone while the mission holds the car, in the countdown and again
        // after the finish.
        if (player->AIController) return;
        // Aims at a point 20 m ahead on the lane. Its sideways offset in the car's frame sets the
        // steering: 1 m gives 0.2, and 5 m or more gives full lock.
        const Vec3 local = player->transform().inverseTransformPoint({-3.0f, 0.0f, player->transform().position().z + 20.0f});
        pedals(*player, gas, 0.0f, std::clamp(local.x * 0.2f, -1.0f, 1.0f));
    }
    float raceUntilFinished(float gas) {
        // The tests take a positive time as a finish within the 90 seconds.
        return runUntil(
            [&] {
                drive(gas);
                return mission->finishedMap;
            },
            90.0f);
    }

    Waypoints_Holder* route = nullptr;
    VehicleController *player = nullptr, *rivalCar = nullptr;
    ZoltoAI* rival = nullptr;
    playerPosition* tracker = nullptr;
    CarsPositions* mission = nullptr;
};

TEST_F(MissionDriveTest, TheCountdownHoldsBothCarsThenTheFasterCarWins) {
    Config::mapNumber = 3;
    build(50.0f);
    // Full gas for 2.5 of the 3 seconds of waiting: a countdown that did not hold the car would
    // show as speed.
    runFor(2.5f, [&] { drive(1.0f); });
    EXPECT_LT(player->speed, 1.0f);
    EXPECT_LT(rivalCar->speed, 1.0f);
    EXPECT_TRUE(mission->waitAfterStart);
    const float took = raceUntilFinished(1.0f);
    ASSERT_GT(took, 0.0f) << mission->summary();
    EXPECT_EQ(tracker->finishPlace, 1.0f);
    EXPECT_EQ(wallet::coins(), 500);
    EXPECT_TRUE(keys::levelOpen(3).isSet());
    // The first 26 characters end with the lap count; what follows is left out of the comparison.
    EXPECT_EQ(mission->summary().substr(0, 26), "mode=race place=1/2 laps=1");
    // The finished car is braked to a stop.
    runFor(6.0f, [] {});
    EXPECT_LT(player->speed, 3.0f);
}

TEST_F(MissionDriveTest, ASlowerPlayerComesSecondAndTheLevelStaysLocked) {
    // A rival allowed 90 km/h against a player on a quarter of the gas.
    build(90.0f);
    ASSERT_GT(raceUntilFinished(0.25f), 0.0f) << mission->summary();
    EXPECT_TRUE(rival->finishedRace);
    EXPECT_EQ(tracker->finishPlace, 2.0f);
    EXPECT_EQ(wallet::coins(), 350);
    EXPECT_FALSE(keys::levelOpen(Config::mapNumber).isSet());
}

}  // namespace
}  // namespace skid
