/*
 * Drives the lane traffic manager on small made-up maps and judges it by where its cars are
 * between physics steps. Each test first calls start(), which creates `manager`; watched() and the
 * spawn calls go through that pointer and need it set. The test then spawns cars by road and lane,
 * lets time pass with steps() and compares positions, counts or log lines. Spawn calls give no
 * place along the lane, so the checks use ranges and orderings rather than exact spots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/lane_traffic.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "traffic_fixture.h"

namespace skid {
namespace {

using testing::straightRoad;
using testing::tJunction;

constexpr float kStep = 0.02f;  // one physics step per frame

class LaneTrafficTest : public testing::TrafficTest {
protected:
    // Time is counted in steps: 50 are one second of traffic, so steps(1250) is 25 s.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world().step(kStep);
    }
    // Holds only for positions exactly one step apart: 0.2 m moved gives 10 m/s.
    static float speedOf(const Vec3& before, const Vec3& after) { return Vec3::distance(before, after) / kStep; }
};

TEST_F(LaneTrafficTest, ACarIsPutOnTheRoadAndLaneAskedForOrOnRandomOnes) {
    start(straightRoad(300.0f));
    GameObject* back = manager->spawnVehicle(0, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->transform().position().x, -1.75f, 1e-3f) << "lane 1 runs back on the left half";
    EXPECT_LT(back->transform().forward().z, -0.99f);
    bool forward = false, backward = false;
    // -1 leaves the choice to the manager. Even passes leave both road and lane open, odd ones
    // name road 0 and leave just the lane; a null result is skipped.
    for (int i = 0; i < 12; ++i)
        if (GameObject* car = manager->spawnVehicle(i % 2 ? 0 : -1, -1))
            (car->transform().position().x > 0 ? forward : backward) = true;
    EXPECT_TRUE(forward && backward) << "a random lane is either way";
    EXPECT_EQ(manager->liveVehicles(), static_cast<int>(cars().size()));
    // Unknown roads and lanes are refused, with a word in the log.
    EXPECT_EQ(manager->spawnVehicle(1, 0), nullptr);
    // One lane per direction gives lanes 0 and 1, so 2 is the first number out of range.
    EXPECT_EQ(manager->spawnVehicle(0, 2), nullptr);
    EXPECT_EQ(manager->spawnVehicle(-1, 0), nullptr);
    EXPECT_TRUE(logged("traffic: no road 1"));
    EXPECT_TRUE(logged("traffic: road 0 has no lane 2"));
}

TEST_F(LaneTrafficTest, TheCapHoldsAndAMapWithoutLanesRefusesTraffic) {
    LaneTrafficSettings few;
    few.maxVehicles = 3;
    start(straightRoad(800.0f), few);
    for (int i = 0; i < 10; ++i) manager->spawnRandomVehicle();
    steps(50);
    EXPECT_EQ(manager->liveVehicles(), 3);
    // Requests past the cap still count, though they add no car: 10 asked for, 3 driving.
    EXPECT_EQ(manager->spawnRequests(), 10);
    // Only map 0 was added, so 5 names no map: the cars are gone within two steps, and even a
    // spawn with road and lane left open gives null.
    manager->setActiveMap(5);
    steps(2);
    EXPECT_EQ(manager->liveVehicles(), 0);
    EXPECT_EQ(manager->spawnVehicle(-1, -1), nullptr);
    EXPECT_TRUE(logged("traffic: no map 5"));
}

TEST_F(LaneTrafficTest, CarsBeyondTheRadiusGoAndAreReplacedAroundTheWatched) {
    LaneTrafficSettings s;
    s.despawnRadiusM = 120.0f;
    s.spawnMinRadiusM = 30.0f;
    start(straightRoad(1500.0f), s);
    GameObject* player = watched({10, 0, 200});
    for (int i = 0; i < 6; ++i) manager->spawnRandomVehicle();
    steps(2);
    ASSERT_EQ(manager->liveVehicles(), 6);
    for (GameObject* car : cars()) EXPECT_LT(Vec3::distance(car->transform().position(), {10, 0, 200}), 120.0f);
    // A jump of 1000 m puts all six cars outside the 120 m radius at once, so the six counted
    // below must be replacements.
    player->transform().setPosition({10, 0, 1200});
    steps(10);
    EXPECT_EQ(manager->liveVehicles(), 6) << "the traffic is kept up";
    for (GameObject* car : cars()) {
        const float d = Vec3::distance(car->transform().position(), player->transform().position());
        EXPECT_LT(d, 120.0f);
        // The least spawn distance is 30 m; the 5 m of slack allows for cars driving towards the
        // player in the 0.2 s since.
        EXPECT_GT(d, 25.0f) << "new cars appear out of the player's way";
    }
}

TEST_F(LaneTrafficTest, CarsQueueAtARedLightKeepingTheirDistanceAndGoOnGreen) {
    TrafficMap map = tJunction(true);
    map.junctions[0].greenSeconds = 25.0f;  // the south arm's red lasts 29 s
    start(map);
    ASSERT_EQ(manager->signal(0, 2), SignalState::Red) << "the south arm waits first";
    ASSERT_EQ(manager->signal(0, 0), SignalState::Green);
    std::vector<GameObject*> queue;
    for (int i = 0; i < 3; ++i) queue.push_back(manager->spawnVehicle(2, 0));
    ASSERT_EQ(std::count(queue.begin(), queue.end(), nullptr), 0);
    // 25 s gives the queue time to form while the 29 s red still holds, which the next line makes
    // sure of.
    steps(1250);
    ASSERT_EQ(manager->signal(0, 2), SignalState::Red);
    // Spawn order says nothing about place on the road, so sort by z. The arm runs from z = -150
    // up to 0, which puts the car nearest the junction first.
    std::sort(queue.begin(), queue.end(),
              [](GameObject* a, GameObject* b) { return a->transform().position().z > b->transform().position().z; });
    const LaneTrafficSettings k;
    EXPECT_LE(queue[0]->transform().position().z + k.halfLengthM, -9.0f) << "the first stops before the line";
    EXPECT_GT(queue[0]->transform().position().z, -20.0f) << "and close to it";
    for (int i = 0; i + 1 < 3; ++i) {
        // Distance between centres less half a car at each end leaves the free space between the
        // two cars.
        const float gap = queue[i]->transform().position().z - queue[i + 1]->transform().position().z - 2 * k.halfLengthM;
        EXPECT_GT(gap, k.standstillGapM * 0.8f) << i;
        EXPECT_LT(gap, k.standstillGapM * 2.0f) << i;
    }
    const Vec3 before = queue[2]->transform().position();
    steps(1);
    EXPECT_LT(speedOf(before, queue[2]->transform().position()), 0.1f) << "standing";
    steps(1000);  // green from 29 s
    // Leaving by the west or east arm shows in |x|. z keeps its sign, because a car still waiting
    // at z = -16 would pass the test if fabs were taken of it too.
    EXPECT_GT(std::max(std::fabs(queue[0]->transform().position().x), queue[0]->transform().position().z), 15.0f)
        << "through the junction";
}

TEST_F(LaneTrafficTest, AtAJunctionWithoutLightsCarsFromOneApproachAtATimeAreInIt) {
    start(tJunction(false, 80.0f));
    // Sends cars in on all three arms. Road 1 starts at the junction, so its traffic towards it
    // runs in lane 1, the backward one.
    for (int i = 0; i < 3; ++i) {
        manager->spawnVehicle(0, 0);
        manager->spawnVehicle(2, 0);
        manager->spawnVehicle(1, 1);
    }
    ASSERT_GE(manager->liveVehicles(), 6);
    // Which arm each car came in from, while it is in the junction.
    std::map<GameObject*, int> inside;
    std::map<GameObject*, Vec3> last;
    std::map<int, int> entries;
    int waitedFrames = 0;
    for (int i = 0; i < 3000; ++i) {
        steps(1);
        for (GameObject* car : cars()) {
            const Vec3 p = car->transform().position();
            const bool in = Vec3(p.x, 0, p.z).magnitude() < 8.0f;
            // An entry counts once, as the car crosses into the 8 m circle. A car first seen
            // inside has no earlier position to tell its arm from and is left out.
            if (in && !inside.contains(car) && last.contains(car)) {
                const Vec3 from = last[car];
                // The previous position is at least 8 m out, so on the west arm x is near -7.8 and
                // gives 0. The south arm's lanes, at x = 1.75 and -1.75, fall between the limits
                // and give 2.
                const int arm = from.x < -4.0f ? 0 : (from.x > 4.0f ? 1 : 2);
                inside[car] = arm;
                ++entries[arm];
            }
            if (!in) inside.erase(car);
            last[car] = p;
        }
        std::vector<int> arms;
        // Several cars from one arm may be inside together, so distinct arms are counted, not
        // cars.
        for (auto& [car, arm] : inside) arms.push_back(arm);
        std::sort(arms.begin(), arms.end());
        arms.erase(std::unique(arms.begin(), arms.end()), arms.end());
        ASSERT_LE(arms.size(), 1u) << "cars from two approaches in the junction at step " << i;
        if (inside.empty()) ++waitedFrames;
    }
    EXPECT_EQ(entries.size(), 3u) << "every approach gets its turn";
    for (auto& [arm, n] : entries) EXPECT_GE(n, 2) << arm;
}

TEST_F(LaneTrafficTest, ACarStopsForTheWatchedCarInItsLaneAndDrivesOnWhenItLeaves) {
    LaneTrafficSettings s;
    // The car may start near z = 0, 300 m from the player, so the despawn radius has to be larger
    // than that.
    s.despawnRadiusM = 400.0f;
    s.spawnMinRadiusM = 120.0f;
    start(straightRoad(400.0f), s);
    GameObject* player = watched({1.75f, 0, 300});
    GameObject* car = manager->spawnVehicle(0, 0);
    ASSERT_NE(car, nullptr);
    ASSERT_LT(car->transform().position().z, 180.0f);
    steps(1500);
    const float z = car->transform().position().z;
    const LaneTrafficSettings k;
    // Positions are centres; two half lengths treat the player as being as long as a traffic car.
    EXPECT_LT(z, 300.0f - 2 * k.halfLengthM) << "stopped short of the player";
    EXPECT_GT(z, 300.0f - 2 * k.halfLengthM - 3 * k.standstillGapM) << "and close behind";
    EXPECT_EQ(manager->physicalVehicles(), 1) << "near the player it is a physical car";
    player->transform().setPosition({30, 0, 300});
    steps(600);
    EXPECT_GT(car->transform().position().z, 320.0f) << "drives on";
}

TEST_F(LaneTrafficTest, FrozenTrafficStandsStillAndDrivesOnWhenItRunsAgain) {
    LaneTrafficSettings s;
    s.nearRadiusM = 1000.0f;  // everything near: physical
    s.farRadiusM = 1100.0f;
    start(straightRoad(1500.0f), s);
    // The far end of the road is about 800 m from here, inside the near radius, so the car is
    // physical wherever it spawns.
    watched({25, 0, 700});
    GameObject* car = manager->spawnVehicle(0, 0);
    ASSERT_NE(car, nullptr);
    steps(200);
    ASSERT_EQ(manager->physicalVehicles(), 1);
    manager->setEnabled(false);
    // Four seconds to come to a stand before the speed is taken over a single step.
    steps(200);
    Vec3 p = car->transform().position();
    steps(1);
    EXPECT_LT(speedOf(p, car->transform().position()), 0.1f);
    manager->setEnabled(true);
    steps(200);
    p = car->transform().position();
    steps(1);
    EXPECT_GT(speedOf(p, car->transform().position()), 3.0f);
}

TEST_F(LaneTrafficTest, NearThePlayerACarStopsForWhatTheLanesDoNotKnowOf) {
    LaneTrafficSettings s;
    s.despawnRadiusM = 400.0f;
    s.spawnMinRadiusM = 120.0f;
    start(straightRoad(400.0f), s);
    watched({30, 0, 300});  // beside the road: nothing to yield to
    GameObject* wall = GameObject::create("Wall");
    wall->transform().setPosition({1.75f, 1.0f, 300.0f});
    wall->addComponent<BoxCollider>()->setSize({3, 2, 1});
    GameObject* car = manager->spawnVehicle(0, 0);
    ASSERT_NE(car, nullptr);
    ASSERT_LT(car->transform().position().z, 180.0f);
    steps(2000);
    const float front = car->transform().position().z + LaneTrafficSettings{}.halfLengthM;
    // The wall is 1 m deep and centred on z = 300, so its near face is at 299.5 and this limit
    // asks for at least 1 m of free space.
    EXPECT_LT(front, 298.5f) << "stopped before the wall, not against it";
    EXPECT_GT(front, 290.0f) << "close to it";
}

TEST_F(LaneTrafficTest, TheSwitchBetweenGlidingAndPhysicsMovesTheCarOnWithoutAJump) {
    LaneTrafficSettings s;
    s.despawnRadiusM = 2000.0f;
    s.spawnMinRadiusM = 400.0f;
    start(straightRoad(1300.0f), s);
    watched({25, 0, 1000});
    GameObject* car = manager->spawnVehicle(0, 0);
    ASSERT_NE(car, nullptr);
    steps(200);  // up to speed
    Vec3 before = car->transform().position();
    float lastStep = -1.0f;
    std::vector<int> modes;
    float worst = 0.0f;
    // Stops 150 m past the player and 150 m short of the road's end, so the dead end plays no
    // part. The step limit ends the loop if the car never gets there.
    for (int i = 0; i < 6000 && car->transform().position().z < 1150.0f; ++i) {
        steps(1);
        const Vec3 now = car->transform().position();
        const float moved = Vec3::distance(before, now);
        // The first pass has no earlier step to compare with, hence the start at -1. A change of
        // 0.03 m from one step to the next would be a jump of 1.5 m/s.
        if (lastStep >= 0.0f) worst = std::max(worst, std::fabs(moved - lastStep));
        lastStep = moved;
        before = now;
        // With a single car the count is its mode, 1 physical and 0 gliding; only changes are
        // recorded.
        const int mode = manager->physicalVehicles();
        if (modes.empty() || modes.back() != mode) modes.push_back(mode);
        EXPECT_NEAR(now.x, 1.75f, 0.3f) << "keeps its lane at step " << i;
        EXPECT_NEAR(now.y, 0.0f, 0.1f) << "at step " << i;
    }
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 0})) << "glides, is physical passing the player, glides again";
    EXPECT_LT(worst, 0.03f) << "the step a car moves changes smoothly, switches included";
    EXPECT_GT(lastStep / kStep, 10.0f) << "at speed";
}

TEST_F(LaneTrafficTest, AHitCarStandsPhysicalForAWhileAndAReleasedOneIsForgotten) {
    LaneTrafficSettings s;
    s.hitStandSeconds = 3.0f;
    start(straightRoad(1500.0f), s);
    GameObject* car = manager->spawnVehicle(0, 0);
    GameObject* other = manager->spawnVehicle(0, 1);
    ASSERT_TRUE(car && other);
    steps(150);
    // Nobody is monitored here, so the hit alone makes the car physical. The 3 s stand is 150
    // steps: the check after 100 falls within it, the one 200 steps later well past it.
    manager->notifyHit(*car);
    steps(100);
    EXPECT_EQ(manager->physicalVehicles(), 1);
    Vec3 p = car->transform().position();
    steps(1);
    EXPECT_LT(speedOf(p, car->transform().position()), 0.5f) << "stands";
    steps(200);
    p = car->transform().position();
    steps(1);
    EXPECT_GT(speedOf(p, car->transform().position()), 0.5f) << "drives on after its stand";

    EXPECT_TRUE(manager->release(*other));
    // A car can be released once; after that the manager no longer knows it and answers false.
    EXPECT_FALSE(manager->release(*other));
    steps(5);
    EXPECT_EQ(manager->liveVehicles(), 2) << "replaced by a new car";
    EXPECT_TRUE(other->getComponent<PlainTrafficCar>()->physical()) << "left to physics";
    EXPECT_TRUE(other->activeInHierarchy());
}

}  // namespace
}  // namespace skid
