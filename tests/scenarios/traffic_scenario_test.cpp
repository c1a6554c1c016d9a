// Traffic in the real free-ride world: it lives around the player, stops for the player's car,
// and its cars can be taken and left.
#include <gtest/gtest.h>

#include "content/traffic/traffic_cars.h"
#include "content/world/free_ride_world.h"
#include "game/race/car_id.h"
#include "game/traffic/ai_checker.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/check_car_drive.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "game/traffic/near_physics.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "game/scoring/tricks.h"
#include "platform/lane_traffic.h"
#include "platform/physics.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Drives the free-ride map with the spawner's cars as the sole traffic and checks how they spawn,
// stop, look and change hands. A typical test silences the spawner's timer, stands the player
// beside the lane, places a car by hand and runs frames before reading any result. Taking a car
// needs the player on foot beside it first, then `GoInCar`, which puts a driven copy in place of
// the original. `ExitCar` ends that and removes the copy. The spawner's count is compared with the
// cars found in the scene.
class TrafficScenarioTest : public testing::FreeRideWorldTest {
protected:
    // The base constructor has already loaded the map, so the lookups by name work here, before a
    // test body runs.
    TrafficScenarioTest() {
        spawner = GameObject::find("TrafficSpawner")->getComponent<ZoltoFastTraffic>();
        // These watch the spawner's cars alone; the lane traffic has its own scenarios.
        GameObject::find("Traffic")->getComponent<LaneTrafficManager>()->settings.maxVehicles = 0;
    }
    static std::vector<TrafficCar*> trafficCars() {
        // Cars waiting to be destroyed can still turn up in the tag search, so they are skipped;
        // otherwise the size of this list could not be compared with the spawner's `countCars`.
        std::vector<TrafficCar*> out;
        for (GameObject* go : GameObject::findGameObjectsWithTag("Untagged"))
            if (auto* t = go->getComponent<TrafficCar>(); t && !go->destroyPending()) out.push_back(t);
        return out;
    }
    /// Stands the player's car still at `position`, facing `heading`.
    void parkPlayer(Vec3 position, float heading) {
        // Both velocities are cleared along with the move, or the car would carry its old motion
        // to the new place and roll away from it.
        Rigidbody& body = *loader->car;
        body.setVelocity(Vec3::zero());
        body.setAngularVelocity(Vec3::zero());
        body.transform().setPositionAndRotation(position, Quat::euler(0, heading, 0));
    }
    /// Stands the player's car 25 m to the side of waypoint `index` of the first lane and lets
    /// the camera catch up, so that a car spawned there lives near the player.
    void waitBeside(int index) {
        frames(2);  // after the car's launch push at the start
        const Transform& spawn = spawner->wayholders[0]->at(index)->transform();
        // The offset runs along the waypoint's own right, so it leads off the lane whichever way
        // the lane points. The extra half metre lets the car settle from above instead of starting
        // inside the ground.
        parkPlayer(spawn.position() + spawn.right() * 25.0f + Vec3(0, 0.5f, 0), 0.0f);
        seconds(3.0f);
    }
    /// Gets out of the own car and walks up to `where`, so that the car there is the one
    /// that came into reach last.
    void getOutAt(Vec3 where) {
        frames(2);
        // The order matters: the walker is placed once the exit has had its frames, and the frames
        // after the move let the reach check notice the new position before a test reads
        // `reach()`.
        loader->ExitCar();
        frames(3);
        loader->playerSingle->transform().setPosition(where);
        frames(3);
    }
    CheckCarDrive& reach() { return *loader->checkCarDrive->getComponent<CheckCarDrive>(); }

    ZoltoFastTraffic* spawner = nullptr;
};

TEST_F(TrafficScenarioTest, TrafficAppearsAroundThePlayerWithinTenSecondsAndStaysUnderItsCap) {
    // The cap is tested against the highest of 20 samples taken a second apart, while `appeared`
    // can be set by the first ten alone.
    int most = 0;
    bool appeared = false;
    for (int s = 0; s < 20; ++s) {
        seconds(1.0f);
        most = std::max(most, spawner->countCars);
        if (s < 10 && spawner->countCars > 0) appeared = true;
        EXPECT_EQ(static_cast<int>(trafficCars().size()), spawner->countCars);
    }
    EXPECT_TRUE(appeared);
    EXPECT_LE(most, spawner->maxCount);
    // The limit leaves 60 m of slack beyond `hideDistance`, so a car that is somewhat past it at
    // the last sample still passes.
    for (TrafficCar* car : trafficCars())
        EXPECT_LT(Vec3::distance(car->transform().position(), loader->car->transform().position()),
                  spawner->hideDistance + 60.0f);
}

TEST_F(TrafficScenarioTest, ACarStopsForThePlayersCarInItsBoxAndDrivesOnWhenItLeaves) {
    // The flag is static and thus shared by the whole process, so it is held for just the first
    // two frames and cleared again before the car is placed.
    ZoltoFastTraffic::desibleSpawn = true;  // only the car placed here
    frames(2);
    ZoltoFastTraffic::desibleSpawn = false;
    // Both timer fields are raised together, so that the wait already running is long too and the
    // car placed below stays the single one.
    spawner->RepiatTime = spawner->repiatNow = 1000.0f;
    // The player waits off the road beside the lane, so the car comes by near them.
    waitBeside(3);
    // The car starts at waypoint 1 and the player waits beside waypoint 3, so it drives towards
    // them.
    spawner->InstantiateAiCar(0, 0, 1);
    frames(2);
    ASSERT_EQ(trafficCars().size(), 1u);
    TrafficCar& car = *trafficCars()[0];
    auto* speed = car.getComponent<CarControllerZolto>();
    seconds(3.0f);
    ASSERT_GT(speed->CurrentSpeed(), 20.0f) << "drives along its lane";
    // The player's car stands in the lane on a waypoint well ahead.
    const Transform& t = car.transform();
    const Waypoints_Holder& lane = *car.wayHolder;
    // Walks on from the waypoint the car is heading for to the first one at least 15 m away, which
    // leaves it room to brake. The remainder wraps the index: in a lane of 10, waypoint 9 is
    // followed by 0. Some waypoint must be that far off for the loop to end.
    int ahead = car.CurrentWayPoint;
    while (Vec3::distance(lane.at(ahead)->transform().position(), t.position()) < 15.0f) ahead = (ahead + 1) % lane.count();
    const Transform& stop = lane.at(ahead)->transform();
    // Turned to the waypoint's heading, the player's car stands along the lane like a queueing
    // car.
    parkPlayer(stop.position() + Vec3(0, 0.5f, 0), stop.eulerAngles().y);
    seconds(5.0f);
    auto* box = car.transform().find("FrontBox")->gameObject().getComponent<AIChecker>();
    EXPECT_GE(box->count, 1);
    EXPECT_FALSE(car.aiControl->m_Driving);
    EXPECT_LT(std::fabs(speed->CurrentSpeed()), 2.0f);
    // This distance is between the two cars' origins, not their bumpers, so the visible gap is
    // smaller than the figure.
    EXPECT_GT(Vec3::distance(t.position(), loader->car->transform().position()), 3.0f) << "stopped short";
    // The player's car is moved away in one jump, so the box has to drop it from its count without
    // seeing it drive out.
    parkPlayer(content::freeRideLayout().spawnPositions[0] + Vec3(0, 0.5f, 0), 0.0f);
    seconds(4.0f);
    EXPECT_EQ(box->count, 0);
    EXPECT_TRUE(car.aiControl->m_Driving);
    EXPECT_GT(speed->CurrentSpeed(), 15.0f);
}

TEST_F(TrafficScenarioTest, ThePlayerTakesATrafficCarDrivesItAndLeavesItWithTheCountsRight) {
    spawner->RepiatTime = spawner->repiatNow = 1000.0f;
    waitBeside(4);
    spawner->InstantiateAiCar(1, 0, 4);
    frames(2);
    ASSERT_EQ(spawner->countCars, 1);
    TrafficCar& traffic = *trafficCars()[0];
    traffic.goBrake(false);
    seconds(2.0f);
    const Transform& t = traffic.transform();
    // `t` refers to the live transform, so the player is put beside the place the car has reached
    // after the two seconds, not where it was spawned.
    getOutAt(t.position() + t.right() * 3.5f);
    ASSERT_FALSE(loader->inCar);
    ASSERT_EQ(reach().selectCarPrefab.get(), &traffic.gameObject()) << "the traffic car is the one in reach";
    // Kept before getting in, because `loader->car` points to the copy from then on.
    GameObject* own = loader->firstCar.get();
    loader->GoInCar();
    ASSERT_TRUE(loader->inCar);
    ASSERT_TRUE(loader->car);
    GameObject& copy = loader->car->gameObject();
    EXPECT_EQ(copy.name(), "traffic1");
    EXPECT_NE(&copy, own);
    EXPECT_EQ(spawner->countCars, 0) << "the taken car left the spawner";
    // The original is switched off rather than driven, which is why `traffic` can still be read
    // here.
    EXPECT_FALSE(traffic.gameObject().activeSelf());
    frames(5);
    auto* announcer = GameObject::find("Tricks")->getComponent<tricks>();
    EXPECT_EQ(announcer->car.get(), loader->currentCar.get()) << "the stunt announcer follows the taken car";
    const Vec3 from = copy.transform().position();
    // The gas is set anew before each frame; 180 frames are three seconds of driving.
    for (int i = 0; i < 180; ++i) {
        loader->currentCar->gasInput = 1.0f;
        frames(1);
    }
    EXPECT_GT(Vec3::distance(copy.transform().position(), from), 10.0f) << "the taken car drives";
    loader->ExitCar();
    frames(2);
    EXPECT_FALSE(loader->inCar);
    EXPECT_EQ(loader->car.get(), own->getComponent<Rigidbody>()) << "back to the own car";
    // From here the copy is looked up by name alone, as its reference must not be used once the
    // object is gone.
    for (TrafficCar* c : trafficCars()) EXPECT_NE(c->gameObject().name(), "traffic1");
    EXPECT_FALSE(GameObject::find("traffic1"));
    EXPECT_EQ(spawner->countCars, static_cast<int>(trafficCars().size()));
    // Getting in once more must lead to the own car, which shows that no link to the taken one was
    // left in the loader.
    loader->GoInCar();
    EXPECT_EQ(loader->car.get(), own->getComponent<Rigidbody>());
}

TEST_F(TrafficScenarioTest, CarsOfAModelDrawAlikeButTheCarThePlayerTakesHasALookOfItsOwn) {
    spawner->RepiatTime = spawner->repiatNow = 1000.0f;
    waitBeside(4);
    spawner->InstantiateAiCar(1, 0, 4);
    // The second car has the same model but starts three waypoints further on, so the two do not
    // spawn inside each other.
    spawner->InstantiateAiCar(1, 0, 7);
    seconds(1.0f);
    ASSERT_EQ(trafficCars().size(), 2u);
    const auto renderer = [](GameObject& car, const char* path) {
        return car.transform().find(path)->gameObject().getComponent<MeshRenderer>();
    };
    GameObject& a = trafficCars()[0]->gameObject();
    GameObject& b = trafficCars()[1]->gameObject();
    for (const char* part : {"Chassis/body", "Chassis/Lights", "CAR_WHEELS/WheelFL", "CAR_WHEELS/WheelRR/Disc"}) {
        SCOPED_TRACE(part);
        // Materials are compared by pointer: both cars must hold the very same object, and two
        // equal copies would fail.
        EXPECT_EQ(renderer(a, part)->materials[0], renderer(b, part)->materials[0]);
        EXPECT_EQ(renderer(a, part)->getComponent<MeshFilter>()->mesh, renderer(b, part)->getComponent<MeshFilter>()->mesh);
    }
    // Holding the shared pointer keeps this material alive, so the parked car's can be compared
    // with it by identity.
    const std::shared_ptr<Material> paint = renderer(a, "Chassis/body")->materials[0];
    ASSERT_EQ(paint->mainTexture(), nullptr);
    EXPECT_EQ(renderer(*GameObject::find("Parked1"), "Model/Chassis/body")->materials[0], paint) << "parked ones too";

    TrafficCar& taken = *trafficCars()[0];
    taken.goBrake(false);
    const Transform& t = taken.transform();
    getOutAt(t.position() + t.right() * 3.5f);
    ASSERT_EQ(reach().selectCarPrefab.get(), &taken.gameObject());
    loader->GoInCar();
    ASSERT_TRUE(loader->inCar);
    // Whatever the loader puts on the car being driven stays on it alone.
    for (const char* part : {"Chassis/body", "Chassis/Lights", "CAR_WHEELS/WheelFL", "CAR_WHEELS/WheelRR/Disc"})
        EXPECT_NE(renderer(loader->car->gameObject(), part)->materials[0], renderer(b, part)->materials[0]) << part;
}

TEST_F(TrafficScenarioTest, AParkedCarTakenAndLeftIsAParkedCarAgainWhereItWasLeft) {
    GameObject* parked = GameObject::find("Parked1");
    ASSERT_TRUE(parked);
    const Transform& p = parked->transform();
    // Copied as a value before the car is taken. The heading comes from the `Model` child, since
    // that is what the driven copy has to line up with, not the parked root.
    const Vec3 model = p.find("Model")->forward();
    getOutAt(p.position() + p.find("Model")->right() * 2.5f);
    ASSERT_EQ(reach().selectCarPrefab.get(), parked);
    loader->GoInCar();
    ASSERT_TRUE(loader->inCar);
    GameObject& copy = loader->car->gameObject();
    // The copy's name differs from the parked object's by its small first letter, so the two can
    // be found separately.
    EXPECT_EQ(copy.name(), "parked1");
    EXPECT_FALSE(parked->activeSelf());
    // A dot product of unit vectors above 0.99 allows a difference of about 8 degrees.
    EXPECT_GT(Vec3::dot(copy.transform().forward(), model), 0.99f) << "the copy faces as the parked car did";
    EXPECT_GT(copy.transform().up().y, 0.99f);
    for (int i = 0; i < 120; ++i) {
        loader->currentCar->gasInput = 1.0f;
        frames(1);
    }
    // One more second passes without new gas input before the pose is noted.
    frames(60);
    // Position and facing are saved as values before `ExitCar`, because the copy they are read
    // from does not outlive it.
    const Vec3 leftAt = copy.transform().position();
    const Vec3 leftFacing = copy.transform().forward();
    loader->ExitCar();
    frames(2);
    EXPECT_TRUE(parked->activeSelf());
    // The parked object itself must have moved to within a centimetre of where the copy stood, not
    // merely been switched on again at its old place.
    EXPECT_LT(Vec3::distance(parked->transform().position(), leftAt), 0.01f);
    EXPECT_GT(Vec3::dot(parked->transform().find("Model")->forward(), leftFacing), 0.99f);
    EXPECT_TRUE(parked->getComponent<carID>()->isParked);
    EXPECT_FALSE(GameObject::find("parked1"));
}

}  // namespace
}  // namespace skid
