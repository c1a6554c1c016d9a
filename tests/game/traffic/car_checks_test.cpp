// The small checks round a traffic car: the walker's reach list, the front box, the knock-away
// during missions, brake lights, and the car putting itself on the ground.
#include <gtest/gtest.h>

#include "game/race/car_id.h"
#include "game/traffic/ai_checker.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/check_car_drive.h"
#include "game/traffic/dump_away.h"
#include "game/traffic/give_way.h"
#include "game/traffic/near_physics.h"
#include "game/traffic/stop_lights.h"
#include "game/driving/car_users.h"
#include "platform/audio.h"
#include "game/traffic/traffic_fixture.h"

namespace skid {
namespace {

using testing::TrafficTest;

// Checks the small parts that work round a traffic car, mostly by calling their trigger and
// collision handlers directly with colliders built for the test, so nothing has to be driven into
// place. The fixtures wire a few components by hand: the walker's reach, the front box with its
// driver and follower, the knock-away component, and the spawn placement. Frames are stepped where
// time matters, as for the length of a horn, the fading of a lamp or the removal of an object. The
// mission flag is static and shared, so the tests that depend on it set it before building their
// car.
class ReachTest : public TrafficTest {
protected:
    void SetUp() override {
        world().build([&] {
            button = GameObject::create("Door");
            // The button starts hidden, so seeing it active later proves that the reach turned it
            // on.
            button->setActive(false);
            reach = GameObject::create("Reach")->addComponent<CheckCarDrive>();
            reach->DoorBtn = button;
        });
    }
    /// A car numbered `id` whose collider sits `depth` levels below the object with its identity.
    Collider& car(int id, int depth = 0) {
        Collider* c = nullptr;
        world().build([&] {
            GameObject* top = GameObject::create("car" + std::to_string(id));
            top->addComponent<carID>()->id = id;
            GameObject* at = top;
            // With depth 2 the chain is car, part, part, and the collider sits on the last part
            // while carID stays on the top object.
            for (int i = 0; i < depth; ++i) {
                GameObject* below = GameObject::create("part");
                below->transform().setParent(&at->transform(), false);
                at = below;
            }
            c = at->addComponent<BoxCollider>();
        });
        return *c;
    }
    CheckCarDrive* reach = nullptr;
    GameObject* button = nullptr;
};

TEST_F(ReachTest, TheCarThatCameLastIsTakenAndWhenItLeavesTheOtherIs) {
    Collider& a = car(3);
    Collider& b = car(5, 2);  // the identity two levels up is found
    reach->onTriggerEnter(a);
    EXPECT_TRUE(button->activeSelf());
    reach->onTriggerEnter(b);
    reach->onTriggerEnter(b);  // a second collider of a car already in reach adds nothing
    // Three enter calls for two cars leave two entries, so one exit is enough to forget a car.
    EXPECT_EQ(reach->itemsInTrigger.size(), 2u);
    EXPECT_EQ(reach->currentCar, 5);
    // The reach keeps the whole car, not the part that carries the collider: b sits two levels
    // down, so its root is compared.
    EXPECT_EQ(reach->selectCarPrefab.get(), &b.transform().root().gameObject());
    reach->onTriggerExit(b);
    EXPECT_EQ(reach->currentCar, 3);
    EXPECT_EQ(reach->selectCarPrefab.get(), &a.gameObject());
    EXPECT_TRUE(button->activeSelf());
    reach->onTriggerExit(a);
    EXPECT_TRUE(reach->itemsInTrigger.empty());
    EXPECT_FALSE(button->activeSelf());
    reach->onTriggerExit(a);  // leaving an empty reach does nothing
    EXPECT_FALSE(reach->remakeCarPrefab()) << "nothing to get into";
}

TEST_F(ReachTest, CollidersWithoutACarWithinThreeLevelsAreIgnored) {
    // Depth 2 is found in the test above and depth 3 is not, which fixes the limit: the collider's
    // own object, its parent and its grandparent are searched. The rock below has no identity at
    // all.
    reach->onTriggerEnter(car(1, 3));
    Collider* loose = nullptr;
    world().build([&] { loose = GameObject::create("rock")->addComponent<SphereCollider>(); });
    reach->onTriggerEnter(*loose);
    EXPECT_TRUE(reach->itemsInTrigger.empty());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(ReachTest, TakingAParkedCarTurnsItsCopyAQuarterUpAndLeavingItPutsItBackAQuarterDown) {
    // The template's name ends in the id of the car being taken, 4, and the copy carries the same
    // id.
    Resources::registerTemplate("parked4", [] {
        GameObject* copy = GameObject::create("parked4");
        copy->addComponent<carID>()->id = 4;
        return copy;
    });
    Collider& parked = car(4);
    GameObject& scene = parked.gameObject();
    scene.getComponent<carID>()->isParked = true;
    // The parked object is pitched by -90 degrees while its copy stands level, so taking the car
    // must drop the pitch and keep the heading of 30.
    scene.transform().setPositionAndRotation({5, 0, 7}, Quat::euler(-90, 30, 0));
    reach->onTriggerEnter(parked);
    ASSERT_TRUE(reach->remakeCarPrefab());
    GameObject* copy = reach->car.get();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(scene.activeSelf());
    EXPECT_TRUE(reach->takenParked());
    EXPECT_EQ(copy->transform().position(), Vec3(5, 0, 7));
    EXPECT_LT(Quat::angle(copy->transform().rotation(), Quat::euler(0, 30, 0)), 0.1f);
    // Stands in for a drive: the copy ends up elsewhere with a heading of 120, and the parked
    // object must come back there with its -90 pitch restored, not at its old place.
    copy->transform().setPositionAndRotation({40, 0, 9}, Quat::euler(0, 120, 0));
    reach->returnCarPrefab();
    // The copy is checked a frame later, which gives its removal time to take effect.
    frames(1);
    EXPECT_FALSE(reach->car);
    EXPECT_TRUE(scene.activeSelf());
    EXPECT_EQ(scene.transform().position(), Vec3(40, 0, 9));
    EXPECT_LT(Quat::angle(scene.transform().rotation(), Quat::euler(-90, 120, 0)), 0.1f);
}

class FrontBoxTest : public TrafficTest {
protected:
    void SetUp() override {
        world().build([&] {
            GameObject* car = GameObject::create("traffic");
            driver = car->addComponent<CarAIControlZolto>();
            follower = car->addComponent<TrafficCar>();
            follower->aiControl = driver;
            box = car->addComponent<AIChecker>();
            box->trafficCar = follower;
            box->beepAudio = car->addComponent<AudioSource>();
            auto horn = std::make_shared<AudioClip>();
            horn->lengthSeconds = 1.0f;
            // With a single clip of one second, whichever clip is picked, the horn's length is
            // known to the tests.
            box->beepClips = {horn};
        });
    }
    // The layer tells the box whether traffic or the player's car has come in. The rigidbody is
    // there for the collision test, which takes it from the collider.
    Collider& other(int layer) {
        Collider* c = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("other");
            go->setLayer(layer);
            go->addComponent<Rigidbody>();
            c = go->addComponent<BoxCollider>();
        });
        return *c;
    }
    CarAIControlZolto* driver = nullptr;
    TrafficCar* follower = nullptr;
    AIChecker* box = nullptr;
};

TEST_F(FrontBoxTest, TwoInAndOneOutKeepsTheCarStoppedAndTheLastOutLetsItGo) {
    Collider& a = other(trafficLayers::kTrafficCar);
    Collider& b = other(trafficLayers::kTrafficCar);
    box->onTriggerEnter(a);
    box->onTriggerEnter(b);
    EXPECT_EQ(box->count, 2);
    EXPECT_FALSE(driver->m_Driving);
    EXPECT_EQ(driver->m_BrakeSensitivity, TrafficCar::kStoppedBrakeSensitivity);
    box->onTriggerExit(a);
    EXPECT_EQ(box->count, 1);
    // The count alone would not show which car was dropped, so the list is checked too: a has left
    // and b must be the one that remains.
    ASSERT_EQ(box->aiCars.size(), 1u);
    EXPECT_EQ(box->aiCars[0].get(), &b.gameObject());
    EXPECT_FALSE(driver->m_Driving);
    box->onTriggerExit(b);
    EXPECT_TRUE(box->aiCars.empty());
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(driver->m_BrakeSensitivity, TrafficCar::kDrivingBrakeSensitivity);
    EXPECT_EQ(box->beepAudio->activeOneShots(), 0) << "traffic does not honk at traffic";
}

TEST_F(FrontBoxTest, ThePlayersCarIsHonkedAtOnceAndNotAgainWhileTheHornSounds) {
    Collider& player = other(kDrivenCarLayer);
    box->onTriggerEnter(player);
    EXPECT_EQ(box->beepAudio->activeOneShots(), 1);
    // One horn is active before and after the wait, so the count cannot tell them apart; the id
    // can.
    const unsigned firstHorn = box->beepAudio->oneShots()[0].id;
    box->onTriggerExit(player);
    box->onTriggerEnter(player);
    EXPECT_EQ(box->beepAudio->activeOneShots(), 1);
    // 70 frames are about 1.17 seconds, just past the one-second clip.
    frames(70);  // the horn is over
    box->onTriggerExit(player);
    box->onTriggerEnter(player);
    EXPECT_EQ(box->beepAudio->activeOneShots(), 1);
    EXPECT_NE(box->beepAudio->oneShots()[0].id, firstHorn) << "a new horn";
}

TEST_F(FrontBoxTest, GiveWayTakesTheCarOffItsRouteOnceAndGoes) {
    giveWay* side = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("giveWay");
        go->transform().setParent(&follower->transform(), false);
        // Starts off centre so that the check below can see the component move itself to its
        // parent's origin.
        go->transform().setLocalPosition({3, 0, 3});
        side = go->addComponent<giveWay>();
        side->trafficControl = follower;
    });
    EXPECT_EQ(side->transform().localPosition(), Vec3::zero());
    side->onTriggerEnter(other(0));
    EXPECT_FALSE(follower->enabled());
    // The object leaves its parent as soon as it is triggered, before the frame in which it
    // disappears.
    EXPECT_EQ(side->transform().parent(), nullptr);
    EXPECT_TRUE(driver->m_Driving) << "the driver keeps its last target";
    frames(1);
    EXPECT_FALSE(GameObject::find("giveWay"));
}

TEST_F(FrontBoxTest, ThePlayersCarRunningIntoTheCarRaisesItsHitReaction) {
    world().build([&] { follower->gameObject().addComponent<CarHitEvent>(); });
    auto* hitEvent = follower->getComponent<CarHitEvent>();
    // The collisions are filled in by hand. The reaction needs both the player's layer and enough
    // speed: 1 from the player is too little, 9 from traffic is the wrong layer, and only 9 from
    // the player counts.
    Collision touch;
    touch.rigidbody = other(kDrivenCarLayer).attachedRigidbody();
    touch.relativeVelocity = {0, 0, 1.0f};
    hitEvent->onCollisionEnter(touch);
    EXPECT_FALSE(driver->alreadyHit) << "a nudge";
    touch.rigidbody = other(trafficLayers::kTrafficCar).attachedRigidbody();
    touch.relativeVelocity = {0, 0, 9.0f};
    hitEvent->onCollisionEnter(touch);
    EXPECT_FALSE(driver->alreadyHit) << "traffic bumping traffic";
    // Only the other body changes here; the relative speed of 9 is kept from the traffic case.
    touch.rigidbody = other(kDrivenCarLayer).attachedRigidbody();
    hitEvent->onCollisionEnter(touch);
    EXPECT_TRUE(driver->alreadyHit);
    EXPECT_FALSE(driver->m_Driving);
}

class DumpAwayTest : public TrafficTest {
protected:
    GameObject* trafficCar() {
        GameObject* go = nullptr;
        world().build([&] {
            go = GameObject::create("traffic");
            // A realistic mass at the start makes the drop to 1 after the hit visible.
            go->addComponent<Rigidbody>()->setMass(1200);
            go->addComponent<BoxCollider>();
            go->addComponent<TrafficCar>();
            go->addComponent<CarControllerZolto>();
            for (const char* name : CarControllerZolto::kWheelNames) {
                GameObject* w = GameObject::create(name);
                w->transform().setParent(&go->transform(), false);
                w->addComponent<ZoltoWheel>();
            }
            auto* dump = go->addComponent<DumpAway>();
            dump->isTrafficCar = true;
            dump->torque = 10.0f;
            dump->force = 4.0f;
            dump->side = -1;
        });
        return go;
    }
};

TEST_F(DumpAwayTest, OutsideAMissionItGoesAtOnce) {
    // The flag is static, so it is set here instead of relying on what an earlier test left in it.
    ZoltoFastTraffic::inMission = false;
    GameObject* car = trafficCar();
    frames(1);
    EXPECT_FALSE(car->getComponent<DumpAway>());
}

TEST_F(DumpAwayTest, ARammedTrafficCarLosesDriverAndWheelsAndFliesAlongTheRammersHeadingAndSide) {
    ZoltoFastTraffic::inMission = true;
    GameObject* car = trafficCar();
    GameObject* rammer = nullptr;
    world().build([&] {
        rammer = GameObject::create("rival");
        rammer->setTag("missionAI");
        rammer->transform().setRotation(Quat::euler(0, 90, 0));  // heading east, its right is south
        rammer->addComponent<Rigidbody>();
    });
    frames(1);
    auto* dump = car->getComponent<DumpAway>();
    ASSERT_TRUE(dump);
    // trafficCar set a torque of 10, and it reads 19 after one frame in a mission, so the
    // component has raised it before anything has hit the car.
    EXPECT_FLOAT_EQ(dump->torque, 19.0f);
    Collision hit;
    hit.gameObject = rammer;
    hit.rigidbody = rammer->getComponent<Rigidbody>();
    // Called directly, without a real impact, so the velocity checked below comes from the
    // component's own push and not from the contact.
    dump->onCollisionEnter(hit);
    EXPECT_EQ(dump->colision.get(), &rammer->transform());
    auto* body = car->getComponent<Rigidbody>();
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_FALSE(car->getComponent<TrafficCar>()->enabled());
    for (ZoltoWheel* w : car->getComponentsInChildren<ZoltoWheel>()) EXPECT_FALSE(w->enabled());
    // Forward 1.5 x 4 east, and side -1 x 4 along the rammer's right (south): north.
    EXPECT_NEAR(body->velocity().x, 6.0f, 0.05f);
    EXPECT_NEAR(body->velocity().z, 4.0f, 0.05f);
    // Cleared again because the static flag would otherwise carry over into later tests.
    ZoltoFastTraffic::inMission = false;
}

TEST_F(TrafficTest, BrakeLightsRiseWithFullBrakingAndFade) {
    StopLights* lights = nullptr;
    CarControllerZolto* car = nullptr;
    world().build([&] {
        GameObject* go = GameObject::create("traffic");
        go->addComponent<Rigidbody>();
        car = go->addComponent<CarControllerZolto>();
        lights = go->addComponent<StopLights>();
        lights->trafficCar = car;
        GameObject* lamp = GameObject::create("l");
        lights->lightLeft = lamp->addComponent<Light>();
        lamp->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>());
        // The same value as maxIntensity, so the lamp reaches its full lit colour exactly when the
        // lights reach their limit.
        lamp->addComponent<LampGlow>()->fullIntensity = 2.0f;
        lights->maxIntensity = 2.0f;
        lights->speedAdd = 4.0f;
        lights->speedMinus = 2.0f;
    });
    car->Move(0, 0, -1, 0);
    seconds(0.25f);
    // Rising at speedAdd, 4 a second, for a quarter of a second gives 1. The limit of 2 is reached
    // after half a second, so the extra second below checks that the value stops there.
    EXPECT_NEAR(lights->intensity, 1.0f, 0.1f);
    seconds(1.0f);
    EXPECT_EQ(lights->intensity, 2.0f);
    EXPECT_EQ(lights->lightLeft->intensity, 2.0f);
    // Kept by reference and read again at the end, so the colour has to change on this same
    // material both when the lamp lights and when it goes dark.
    const Material& glass = *lights->lightLeft->getComponent<MeshRenderer>()->material(0);
    EXPECT_EQ(glass.color(), lights->lightLeft->getComponent<LampGlow>()->on) << "the lamp shows it lit";
    car->Move(0, 0, -0.5f, 0);  // not a full stop: the lights fade
    seconds(0.5f);
    // Falling at speedMinus, 2 a second, for half a second takes 2 down to 1. Another second would
    // pass zero, so the last check needs the value to stop exactly at 0.
    EXPECT_NEAR(lights->intensity, 1.0f, 0.1f);
    seconds(1.0f);
    EXPECT_EQ(lights->intensity, 0.0f);
    EXPECT_EQ(glass.color(), lights->lightLeft->getComponent<LampGlow>()->off);
}

class PlacementTest : public TrafficTest {
protected:
    /// A car put down by its spawner at `spawn` looking at `look`, over ground laid by `ground`.
    InstDestroyTraffic* place(Vec3 spawn, Vec3 look, bool useRot) {
        InstDestroyTraffic* life = nullptr;
        world().build([&] {
            GameObject* car = bareCar();
            life = car->getComponent<InstDestroyTraffic>();
            GameObject* front = GameObject::create("front");
            front->transform().setParent(&car->transform(), false);
            front->transform().setLocalPosition({0, 0, 1.5f});
            GameObject* rear = GameObject::create("rear");
            rear->transform().setParent(&car->transform(), false);
            rear->transform().setLocalPosition({0, 0, -1.5f});
            // The two points lie 1.5 ahead of and behind the car's origin, 3 apart along its
            // length.
            life->tg1 = &front->transform();
            life->tg2 = &rear->transform();
            life->USEROT = useRot;
            life->addYspawn = 0.2f;
            life->SP = &GameObject::create("sp")->transform();
            life->SP->setPosition(spawn);
            life->SPLook = &GameObject::create("look")->transform();
            life->SPLook->setPosition(look);
            // The follower is switched off so that only the placement decides where the car
            // stands.
            car->getComponent<TrafficCar>()->setEnabled(false);
        });
        // Called by hand after the build, so a caller can read the final pose at once without
        // running a frame.
        life->SpawnLocate();
        return life;
    }
    /// A 20-degree slope rising towards +z round x = 100, or a low terrain patch round x = -100.
    void lay(bool low) {
        world().build([&] {
            GameObject* g = GameObject::create(low ? "TerrainLOW" : "Slope");
            // A pitch of -20 degrees lifts the +z side. The low patch is level, and its box is one
            // unit thick with its centre at 0.5, so its top is at 1.
            g->transform().setPositionAndRotation(low ? Vec3(-100, 0.5f, 0) : Vec3(100, 0, 0),
                                                  low ? Quat::identity() : Quat::euler(-20, 0, 0));
            g->addComponent<BoxCollider>()->setSize({30, 1, 30});
        });
        // The placement follows with no physics step in between, so the new colliders must be
        // pushed into the physics scene now to be found where they were just put.
        Physics::syncTransforms();
    }
};

TEST_F(PlacementTest, OnASlopeTheCarTiltsOnlyWithUseRotAndOnLowTerrainItGoesAMetreHigher) {
    lay(false);
    lay(true);
    InstDestroyTraffic* tilted = place({100, 3, 0}, {100, 3, 30}, true);
    EXPECT_TRUE(tilted->fullInst);
    EXPECT_FALSE(tilted->canRepiat) << "not the spawner's car";
    // The forward vector's height is the sine of the slope, about 0.34 for 20 degrees.
    EXPECT_NEAR(tilted->transform().forward().y, std::sin(20.0f * kPi / 180.0f), 0.02f) << "nose up the slope";
    InstDestroyTraffic* level = place({100, 3, 0}, {100, 3, 30}, false);
    EXPECT_NEAR(level->transform().forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(level->transform().position().y, tilted->transform().position().y, 1e-3f);
    // Measured straight up, the tilted box's top is 0.5 / cos 20, about 0.53, above its centre.
    // With the lift of 0.2 that is 0.73, inside the tolerance round 0.7.
    EXPECT_NEAR(level->transform().position().y, 0.5f + 0.2f, 0.05f) << "on the slope's middle, plus its lift";
    InstDestroyTraffic* onFlat = place({0, 3, 0}, {0, 3, 30}, false);
    EXPECT_NEAR(onFlat->transform().position().y, 0.2f, 1e-3f);
    InstDestroyTraffic* onLow = place({-100, 3, 0}, {-100, 3, 30}, false);
    // The top at 1, plus the lift of 0.2 raised by a metre to 1.2, gives 2.2.
    EXPECT_NEAR(onLow->transform().position().y, 1.0f + 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(onLow->addYspawn, 1.2f);
    // Placed once only.
    onLow->SpawnLocate();
    // The extra metre is stored in addYspawn, so a second placement that did its work again would
    // lift the car further; the height must stay at 2.2.
    EXPECT_NEAR(onLow->transform().position().y, 2.2f, 1e-3f);
}

}  // namespace
}  // namespace skid
