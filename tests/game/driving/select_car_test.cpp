// Loading the player's car into a map, resets, getting out and back in, and the vehicle hooks.
#include "content/content.h"
#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "game/driving/vehicle_hooks.h"
#include "game/race/car_id.h"
#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/waypoints.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "platform/rewind.h"

namespace skid {
namespace {

// Builds small maps around the car loader and checks what it hands to the other systems: traffic,
// nitro, race tracking and the walker. The build itself loads the car, so Config and the saved
// keys must be set before buildMap, and the results can mostly be read straight after it. Later
// calls reset the car, let the player out or bring the player back in, all acting on that same
// loaded car. The last two tests leave the loader out and look at upgrades and hooks on a bare
// controller.
class SelectCarTest : public testing::StateTest {
protected:
    // Content is registered before any map is built. Free ride is the default here, and the race
    // test turns it off itself.
    SelectCarTest() {
        content::registerContent();
        Config::freeRide = true;
    }

    /// A flat map with two spawn points and a loader, built like a map scene.
    void buildMap(int aiCount = 0, bool race = false) {
        world().build([&] {
            // The race objects are created ahead of the loader, which receives the mission below.
            // Outside a race the mission stays null.
            if (race) {
                GameObject::create("AILevel");
                GameObject* start = GameObject::create("SPAWNPOS");
                start->transform().setPositionAndRotation({-20, 0.5f, -30}, Quat::euler(0, 90, 0));
                route = GameObject::create("route")->addComponent<Waypoints_Holder>();
                // Eight points run along z from 0 to 105 in steps of 15, all added before
                // lookStart is called.
                for (int i = 0; i < 8; ++i) route->checkRay({0, 0, 15.0f * static_cast<float>(i)});
                route->lookStart();
                mission = GameObject::create("Mission")->addComponent<CarsPositions>();
                mission->wayholder = route;
                mission->winScore = 7.5f;
                mission->waitAfterStart = false;
            }
            GameObject* ground = GameObject::create("Ground");
            auto* box = ground->addComponent<BoxCollider>();
            // The box is one metre thick and centred half a metre down, so the ground surface lies
            // at y = 0.
            box->setCenter({0, -0.5f, 0});
            box->setSize({500, 1, 500});
            traffic = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
            // Two spawn points far apart, so a car placed at the wrong one is easy to tell.
            for (Vec3 p : {Vec3(0, 0.6f, 0), Vec3(50, 0.6f, 10)}) {
                GameObject* spawn = GameObject::create("spawn");
                spawn->transform().setPosition(p);
                spawns.push_back(&spawn->transform());
            }
            walker = GameObject::create("walker");
            walker->setActive(false);
            door = GameObject::create("callCar");
            GameObject* moveOn = GameObject::create("MoveOn");
            tank = moveOn->addComponent<nitro>();
            loader = moveOn->addComponent<SelectCar>();
            for (Transform* t : spawns) loader->spawnPoses.emplace_back(t);
            loader->traffic = traffic;
            loader->AiCount = aiCount;
            // Both figures are the same object, so the tests need not care which of the two the
            // loader picks.
            loader->man = loader->girl = walker;
            loader->doorToCarMove = door;
            loader->raceController = mission;
        });
    }

    std::vector<Transform*> spawns;
    LaneTrafficManager* traffic = nullptr;
    GameObject* walker = nullptr;
    GameObject* door = nullptr;
    nitro* tank = nullptr;
    SelectCar* loader = nullptr;
    Waypoints_Holder* route = nullptr;
    CarsPositions* mission = nullptr;
};

TEST_F(SelectCarTest, TheChosenCarIsPlacedAtTheAreasSpawnPointAndHandedOn) {
    Config::car = 3;
    Config::mapNumber = 1;
    buildMap(4);
    // Fatal checks, because everything below reads through these two references.
    ASSERT_TRUE(loader->firstCar);
    ASSERT_TRUE(loader->car);
    EXPECT_EQ(loader->firstCar->name(), "car3");
    EXPECT_EQ(loader->firstCar->tag(), "Player");
    ASSERT_NE(loader->firstCar->getComponent<carID>(), nullptr);
    EXPECT_TRUE(loader->firstCar->getComponent<carID>()->isPlayerCar);
    EXPECT_EQ(loader->firstCar->getComponent<carID>()->id, 3);
    EXPECT_EQ(loader->firstCar->transform().parent(), &loader->transform());
    // Map number 1 selects the second spawn point, as the list counts from zero.
    EXPECT_LT(Vec3::distance(loader->firstCar->transform().position(), spawns[1]->position()), 0.01f);
    EXPECT_TRUE(loader->currentBody) << "regular cars expose their body mesh";
    EXPECT_TRUE(tank->rigid) << "free ride binds the nitro";
    // The traffic requests are only counted after a frame has run.
    frames(1);
    EXPECT_EQ(traffic->spawnRequests(), 4);
    ASSERT_EQ(traffic->monitored().size(), 1u);
    EXPECT_EQ(traffic->monitored()[0].get(), loader->firstCar.get());
}

TEST_F(SelectCarTest, LowProfileAsksForFiftyTrafficCarsAndCar16SpawnsHigher) {
    Config::lowTier = true;
    Config::car = 16;
    buildMap(12);
    frames(1);
    // The low profile replaces the requested 12 cars with 50 and does not take the smaller of the
    // two.
    EXPECT_EQ(traffic->spawnRequests(), 50);
    EXPECT_FALSE(loader->currentBody) << "unique vehicles keep their own body";
    // Placed one unit above the spawn point before it settles on its wheels.
    EXPECT_GT(loader->firstCar->transform().position().y, spawns[0]->position().y + 0.5f);
}

TEST_F(SelectCarTest, NetworkedRunsWaitForTheirCar) {
    Config::multiplayer = true;
    buildMap();
    // Compare with the other runs, where the car is there as soon as the build returns.
    EXPECT_FALSE(loader->firstCar);
    EXPECT_FALSE(loader->car);
}

TEST_F(SelectCarTest, SavedSkinWinsOverThePresetAndABadOneLeavesNoTexture) {
    Config::car = 2;
    // Eight pixels wide, so the width alone tells this skin from the preset one, which is 256.
    Texture2D painted(8, 8, Color::red());
    keys::carSkin(2).set(base64Encode(painted.encodeToPng()));
    keys::carSkinSaved(2).set();
    buildMap();
    // Fetched anew for each check, so that a material replaced by reloading is not missed.
    auto material = [&] { return loader->currentBody->gameObject().getComponent<MeshRenderer>()->material(0); };
    ASSERT_TRUE(material()->mainTexture());
    EXPECT_EQ(material()->mainTexture()->width(), 8);

    // The saved flag is still set, so the loader tries this text and does not fall back to the
    // preset when decoding fails.
    keys::carSkin(2).set("not base64!");
    loader->loadTextureCar();
    EXPECT_EQ(material()->mainTexture(), nullptr);

    // Only the flag is removed and the unusable text stays stored, which shows that the flag alone
    // decides between saved skin and preset.
    keys::carSkinSaved(2).erase();
    loader->loadTextureCar();
    ASSERT_TRUE(material()->mainTexture());
    EXPECT_EQ(material()->mainTexture()->width(), 256) << "the preset skin";
}

TEST_F(SelectCarTest, FreeRideResetRightsTheCarOncePerCooldown) {
    buildMap();
    // The car settles on its wheels first, so the height read below is a resting one.
    seconds(1.0f);
    Transform& t = loader->car->transform();
    // Pitch and roll must be removed by the reset while the yaw of 45 degrees has to survive.
    t.setRotation(Quat::euler(20.0f, 45.0f, 170.0f));
    const float y = t.position().y;
    loader->ResetCar();
    EXPECT_TRUE(logged("RESET CAR"));
    EXPECT_NEAR(t.position().y, y + 1.1f, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 45.0f, 0.01f);
    EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);
    seconds(0.5f);
    t.setRotation(Quat::euler(0.0f, 45.0f, 170.0f));
    loader->ResetCar();
    EXPECT_LT(t.up().y, -0.9f) << "within 1.5 s a second press is ignored";
    // This is 1.7 s after the first reset but only 1.2 s after the ignored press, so an ignored
    // press must not restart the cool-down.
    seconds(1.2f);
    t.setRotation(Quat::euler(0.0f, 45.0f, 170.0f));
    loader->ResetCar();
    EXPECT_NEAR(t.up().y, 1.0f, 1e-4f) << "after the cool-down it rights the car again";
}

TEST_F(SelectCarTest, ARaceMapLinksTheCarsTrackerAndResetsTheCarOntoTheRoute) {
    Config::freeRide = false;
    // Free ride was switched off before this call, because the loader links the race while the map
    // is being built.
    buildMap(0, true);
    auto* tracker = loader->car->getComponent<playerPosition>();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(mission->playerPos.get(), tracker);
    EXPECT_EQ(tracker->mapManager.get(), mission);
    EXPECT_EQ(tracker->wayHolder.get(), route);
    frames(2);
    Transform& t = loader->car->transform();
    struct Case {
        int nWay;
        Vec3 at;
        float heading;
    };
    const Transform& third = route->at(3)->transform();
    // With nWay at 3 the car returns to the start pose, 0.5 + 1.1 = 1.6 m high. With nWay at 4 it
    // goes to route point 3, one less than nWay, again lifted by 1.1 m.
    for (const Case& c : {Case{3, {-20, 1.6f, -30}, 90.0f}, Case{4, third.position() + Vec3(0, 1.1f, 0), third.eulerAngles().y}}) {
        SCOPED_TRACE(c.nWay);
        seconds(3.1f);  // past the cool-down
        tracker->nWay = c.nWay;
        // Each case starts from the same distant, overturned pose, so the result cannot be left
        // over from the case before.
        t.setPositionAndRotation({30, 3, 30}, Quat::euler(10, 200, 170));
        loader->car->setVelocity(Vec3::zero());
        loader->ResetCar();
        EXPECT_LT(Vec3::distance(t.position(), c.at), 1e-3f);
        EXPECT_NEAR(t.eulerAngles().y, c.heading, 0.01f);
        EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);
    }
}

TEST_F(SelectCarTest, GettingOutAndBackIn) {
    buildMap();
    seconds(1.0f);
    Transform& carT = loader->car->transform();
    loader->ExitCar();
    EXPECT_FALSE(loader->inCar);
    EXPECT_TRUE(walker->activeSelf());
    // The walker appears 1.5 m to the left of the car, measured along the car's own right axis.
    EXPECT_LT(Vec3::distance(walker->transform().position(), carT.position() - carT.right() * 1.5f), 1e-3f);
    EXPECT_FALSE(loader->car->getComponent<VehicleController>()->enabled());
    // The list still has one entry, so the walker replaced the car and was not added beside it.
    ASSERT_EQ(traffic->monitored().size(), 1u);
    EXPECT_EQ(traffic->monitored()[0].get(), walker) << "traffic follows the walker";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.25f);

    // The call-car button shows only beyond 25 m (the car held still so the distance is exact).
    loader->car->setIsKinematic(true);
    walker->transform().setPosition(carT.position() + Vec3(25.0f, 0, 0));
    frames(1);
    EXPECT_FALSE(door->activeSelf());
    // One centimetre further is enough, while exactly 25 m keeps the button hidden, so the limit
    // itself does not count as far.
    walker->transform().setPosition(carT.position() + Vec3(25.01f, 0, 0));
    frames(1);
    EXPECT_TRUE(door->activeSelf());

    loader->car->setIsKinematic(false);
    loader->moveCarToPlayer();
    // The car lands one metre to the right and one metre ahead of the walker; for a walker facing
    // +z that is +1 in x and +1 in z.
    EXPECT_LT(Vec3::distance(carT.position(), walker->transform().position() + walker->transform().right() +
                                                  walker->transform().forward()),
              1e-3f);

    loader->GoInCar();
    EXPECT_TRUE(loader->inCar);
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_TRUE(loader->car->getComponent<VehicleController>()->enabled());
    // Getting back in must leave the car with a recorder, or there would be nothing to rewind
    // from.
    EXPECT_NE(loader->car->getComponent<RewindRecorder>(), nullptr);
    EXPECT_EQ(traffic->monitored()[0].get(), loader->firstCar.get());
}

TEST_F(SelectCarTest, UpgradeLevelsRaiseTopSpeedInOrder) {
    GameObject* go = GameObject::create("car");
    auto* controller = go->addComponent<VehicleController>();
    controller->maxspeed = 200.0f;
    controller->antiRollFrontHorizontal = 1000.0f;
    controller->stats = {1, 3, 2, 1, 2};
    applyUpgrades(*controller);
    // The second upgrade works on the already raised speed: 4 percent of 230 is 9.2, giving 239.2,
    // while 4 percent of the starting 200 would end at 238.
    EXPECT_NEAR(controller->maxspeed, 239.2f, 1e-3f) << "200 -> 230 -> 239.2";
    EXPECT_NEAR(controller->antiRollFrontHorizontal, 1200.0f, 1e-3f);
}

TEST_F(SelectCarTest, HooksLoadTheStoredLevelsAndTheNetworkFlagForTheChosenCar) {
    // The hooks, Config and the stored level all have to be in place before the controller is
    // created, since it picks them up during the build.
    installGameVehicleHooks();
    Config::car = 5;
    Config::multiplayer = true;
    // Stores level 2 for index 1 of car 5, and the controller of that car must show it at the same
    // index.
    keys::stats(1, 5).set(2);
    VehicleController* controller = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("car");
        controller = go->addComponent<VehicleController>();
        controller->maxspeed = 100.0f;
    });
    EXPECT_EQ(controller->stats[0], 1) << "missing levels read as 1";
    EXPECT_EQ(controller->stats[1], 2);
    // The one raised level adds 10 percent to the 100 set in the build, and the levels left at 1
    // add nothing.
    EXPECT_NEAR(controller->maxspeed, 110.0f, 1e-3f);
    EXPECT_TRUE(controller->isNetwork);
}

}  // namespace
}  // namespace skid
