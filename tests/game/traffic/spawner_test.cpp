// The spawner's pass round the checker ring: which waypoints become spawn points, the cap, the
// switch-off, and the cars' fade and removal.
#include <gtest/gtest.h>

#include "game/traffic/init_traffic.h"
#include "game/traffic/traffic_fixture.h"

namespace skid {
namespace {

using testing::TrafficTest;

class SpawnerTest : public TrafficTest {
protected:
    /// Runs frames until the first spawn pass is over.
    void firstPass(ZoltoFastTraffic& s) {
        const int before = s.countCars;
        ASSERT_GT(framesUntil([&] { return s.countCars > before; }, 120), 0);
    }
};

TEST_F(SpawnerTest, APassSpawnsOneCarPerCheckerOnTheLaneTowardsTheCentreAndNumbersTheRoutesFromOne) {
    // The route runs from z = 0 to z = 190: a checker north of the centre sees it lead towards
    // the centre only if the camera stands north... so the camera sits at z = 200, past its end.
    ZoltoFastTraffic* s = spawner(20, 10.0f, {{0, 0, -40}, {0, 0, 40}});
    viewer->transform().setPosition({0, 2, 200});
    EXPECT_EQ(routeA->at(0)->id, 1);
    EXPECT_EQ(routeA->at(0)->holderId, 1);
    firstPass(*s);
    frames(2);
    // Only the box behind the camera holds waypoints whose lane leads to it; the other is past
    // the route's end.
    ASSERT_EQ(s->countCars, 1);
    const auto cars = liveCars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_TRUE(cars[0]->setByTrafficManager);
    EXPECT_EQ(cars[0]->trafficManager.get(), s);
    const float z = cars[0]->SP->position().z;
    EXPECT_GE(z, 145.0f);
    EXPECT_LE(z, 175.0f);
    EXPECT_TRUE(cars[0]->fullInst);  // placed by its first look at its next waypoint
}

TEST_F(SpawnerTest, CheckersCollectNoJunctionsNoBlockedWaypointsAndAPassComesOncePerMove) {
    ZoltoFastTraffic* s = spawner(8, 4.0f, {{0, 0, 0}}, {60, 10, 60});
    viewer->transform().setPosition({0, 2, 20});
    s->maxCount = 100;
    for (int i = 0; i < 8; ++i)
        if (i != 2) routeA->at(i)->Turns.emplace_back(routeA->at(0));
    firstPass(*s);
    const checkerBox& box = *s->posCheckers[0];
    ASSERT_EQ(box.count, 1);
    EXPECT_EQ(box.SpawnPoint.get(), routeA->at(2));
    EXPECT_EQ(box.nWay, 3);
    EXPECT_TRUE(routeA->at(2)->useByChecker);
    // Its own car now blocks it: the next move finds it but draws nothing.
    seconds(2.5f);
    EXPECT_TRUE(routeA->at(2)->disabledForSpawn);
    EXPECT_FALSE(box.SpawnPoint);
    EXPECT_TRUE(box.goChecking);
    EXPECT_EQ(s->countCars, 1);
}

TEST_F(SpawnerTest, TheCapLetsOnlyTheFirstCheckersInOrderSpawn) {
    // Four boxes along a route that leads towards the camera; two places left under the cap.
    ZoltoFastTraffic* s = spawner(40, 5.0f, {{0, 0, -150}, {0, 0, -110}, {0, 0, -70}, {0, 0, -30}}, {20, 10, 20});
    viewer->transform().setPosition({0, 2, 200});
    s->maxCount = 3;
    s->countCars = 1;
    firstPass(*s);
    frames(2);
    EXPECT_EQ(s->countCars, 3);
    std::vector<float> zs;
    for (InstDestroyTraffic* car : liveCars()) zs.push_back(car->SP->position().z);
    ASSERT_EQ(zs.size(), 2u);
    for (float z : zs) EXPECT_LT(z, 105.0f) << "a car from one of the last two checkers";
}

TEST_F(SpawnerTest, SwitchedOffTheCheckersAreParkedAndLiveCarsGoAtTheirNextCheckWithoutFading) {
    ZoltoFastTraffic* s = spawner(20, 10.0f, {{0, 0, -40}});
    viewer->transform().setPosition({0, 2, 200});
    firstPass(*s);
    seconds(1.5f);
    ASSERT_EQ(s->countCars, 1);
    world().build([] { GameObject::create("Mission")->addComponent<SetTrafic>()->disableTraffic = true; });
    EXPECT_TRUE(ZoltoFastTraffic::desibleSpawn);
    EXPECT_TRUE(ZoltoFastTraffic::inMission);
    frames(1);
    EXPECT_EQ(s->posChecker->position(), Vec3(-5555, -5555, -5555));
    seconds(1.1f);
    EXPECT_EQ(s->countCars, 0);
    EXPECT_TRUE(liveCars().empty());
    seconds(5.0f);
    EXPECT_EQ(s->countCars, 0);
}

class CarLifeTest : public TrafficTest {
protected:
    /// One car spawned by hand at waypoint 3 of the route, seen by a camera or not.
    InstDestroyTraffic* spawnOne(bool seen) {
        s = spawner(10, 10.0f, {});
        s->RepiatTime = 1000.0f;
        s->repiatNow = 1000.0f;
        world().build([&] {
            if (seen) {
                GameObject* cam = GameObject::create("Eye");
                cam->transform().setPosition({0, 20, -60});
                cam->transform().lookAt({0, 0, 30});
                cam->addComponent<Camera>();
            }
            s->InstantiateAiCar(0, 0, 2);
        });
        frames(1);
        auto cars = liveCars();
        return cars.empty() ? nullptr : cars.front();
    }
    ZoltoFastTraffic* s = nullptr;
};

TEST_F(CarLifeTest, ACarFadesInWhileSeenAndFadesOutAndGoesOnlyAfterItWentTooFar) {
    InstDestroyTraffic* car = spawnOne(true);
    ASSERT_TRUE(car);
    shaderAlpha& fade = *car->shader;
    fade.speedChange = 2.0f;
    fade.SetAlpha(false);
    frames(15);
    EXPECT_GT(fade.Alpha, 0.3f);
    EXPECT_LT(fade.Alpha, 0.7f);
    frames(20);
    EXPECT_EQ(fade.Alpha, 1.0f);
    EXPECT_EQ(car->shader->renderObjs[0]->material(0)->color().a, 1.0f);
    viewer->transform().setPosition({0, 0, 500});
    // The next check (within a second) starts the fade-out, which takes half a second; the
    // check after it removes the car.
    ASSERT_GT(framesUntil([&] { return fade.canChange && fade.isHide; }, 70), 0);
    EXPECT_TRUE(car->goHide);
    frames(15);
    EXPECT_FALSE(fade.hided);
    EXPECT_EQ(s->countCars, 1);
    ASSERT_GT(framesUntil([&] { return s->countCars == 0; }, 70), 0);
    EXPECT_TRUE(liveCars().empty());
}

TEST_F(CarLifeTest, AFadeDrawsCopiesSoCarsSharingTheirMaterialsStayOpaqueAndShareThemAgainOnceIn) {
    InstDestroyTraffic* car = spawnOne(true);
    ASSERT_TRUE(car);
    shaderAlpha& fade = *car->shader;
    MeshRenderer& drawn = *fade.renderObjs[0];
    // Another car of the same model draws with the very same material.
    const std::shared_ptr<Material> shared = drawn.materials[0];
    const auto before = shared->color();
    fade.speedChange = 2.0f;
    fade.SetAlpha(false);
    frames(15);
    ASSERT_GT(fade.Alpha, 0.3f);
    ASSERT_LT(fade.Alpha, 0.7f);
    EXPECT_NE(drawn.materials[0], shared);
    EXPECT_EQ(drawn.material(0)->color().a, fade.Alpha);
    EXPECT_EQ(shared->color(), before) << "the other car does not fade with it";
    frames(20);
    ASSERT_EQ(fade.Alpha, 1.0f);
    EXPECT_EQ(drawn.materials[0], shared) << "opaque again, it batches with its model";
    // Fading out copies again, and a car gone for good keeps its copy.
    fade.SetAlpha(true);
    frames(40);
    ASSERT_EQ(fade.Alpha, 0.0f);
    EXPECT_NE(drawn.materials[0], shared);
    EXPECT_EQ(drawn.material(0)->color().a, 0.0f);
    EXPECT_EQ(shared->color(), before);
}

TEST_F(CarLifeTest, AFarCarWaitsForItsFadeInToEndAndUnseenFadesEndAtOnce) {
    InstDestroyTraffic* car = spawnOne(true);
    ASSERT_TRUE(car);
    shaderAlpha& fade = *car->shader;
    fade.speedChange = 0.4f;  // two and a half seconds to fade in
    fade.SetAlpha(false);
    viewer->transform().setPosition({0, 0, 500});
    seconds(2.2f);
    // Too far from the first check on, but the fade-in runs: no fade-out is started over it.
    EXPECT_TRUE(car->goHide);
    EXPECT_FALSE(fade.isHide);
    EXPECT_GT(fade.Alpha, 0.8f);
    ASSERT_GT(framesUntil([&] { return fade.Alpha == 1.0f; }, 60), 0);
    const int checkAfter = framesUntil([&] { return fade.isHide; }, 70);
    EXPECT_GT(checkAfter, 0);
    // Out of every camera's sight the fade-out ends in its first frame.
    GameObject::find("Eye")->setActive(false);
    frames(1);
    EXPECT_TRUE(fade.hided);
    EXPECT_EQ(fade.Alpha, 0.0f);
    EXPECT_EQ(s->countCars, 1);
    ASSERT_GT(framesUntil([&] { return s->countCars == 0; }, 70), 0);
}

TEST_F(CarLifeTest, GoingAwayReleasesTheWaypointsTheCarBlocked) {
    InstDestroyTraffic* car = spawnOne(false);
    ASSERT_TRUE(car);
    frames(2);
    ASSERT_TRUE(routeA->at(2)->disabledForSpawn);
    car->shader->hided = true;
    car->goHide = true;
    seconds(1.1f);
    EXPECT_FALSE(routeA->at(2)->disabledForSpawn);
    EXPECT_EQ(s->countCars, 0);
}

TEST_F(TrafficTest, InitTrafficHandsThePlayerToTheLaneTrafficAndAsksForItsCars) {
    LaneTrafficManager* lanes = nullptr;
    GameObject* player = nullptr;
    world().build([&] {
        lanes = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
        player = GameObject::create("Player");
        auto* init = GameObject::create("InitTraffic")->addComponent<InitTraffic>();
        init->traffic = lanes;
        init->player = &player->transform();
        init->AiCount = 7;
    });
    frames(2);
    ASSERT_EQ(lanes->monitored().size(), 1u);
    EXPECT_EQ(lanes->monitored()[0].get(), player);
    EXPECT_EQ(lanes->spawnRequests(), 7);
}

}  // namespace
}  // namespace skid
