// The six areas in the real free-ride world: which road blocks stand for what the player has
// bought, a block that stops a car, and a map choice that starts the car in its area.
#include <string>

#include "content/world/free_ride_world.h"
#include "game/menu/select_map.h"
#include "game/state/keys.h"
#include "platform/ads.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

class MapAreasTest : public testing::FreeRideWorldTest {
protected:
    /// Loads the map again after the player has bought `areas` (the start area is always open).
    void buy(std::initializer_list<int> areas) {
        keys::mapOpen(SelectMap::kStartArea).set();
        for (int area : areas) keys::mapOpen(area).set();
        loadFreeRide();
    }
    /// Under "AreaBarriers", found shown or hidden.
    static bool standing(const std::string& name) {
        Transform* barrier = GameObject::find("AreaBarriers")->transform().find(name);
        EXPECT_NE(barrier, nullptr) << name;
        return barrier && barrier->gameObject().activeInHierarchy();
    }
    /// Puts the car `runUpM` before `target` heading `headingDegrees` at `speedMps`, drives it
    /// flat out for `seconds` and returns how far it got past `target` along that heading
    /// (negative: short of it).
    float driveAt(Vec3 target, float headingDegrees, float runUpM, float speedMps, float seconds) {
        frames(30);  // past the loader's push off the spawn point
        const Quat heading = Quat::euler(0.0f, headingDegrees, 0.0f);
        const Vec3 forward = heading * Vec3::forward();
        auto* body = loader->car->getComponent<Rigidbody>();
        loader->car->transform().setPositionAndRotation(target - forward * runUpM + Vec3(0, 0.6f, 0), heading);
        body->setVelocity(forward * speedMps);
        body->setAngularVelocity(Vec3::zero());
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            car().gasInput = 1.0f;
            car().steerInput = 0.0f;
            frames(1);
        }
        return Vec3::dot(loader->car->transform().position() - target, forward);
    }
};

TEST_F(MapAreasTest, TheStartAreaOpensTheOldTownAndLeavesEveryOtherAreaClosed) {
    buy({});
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(standing("Area3Barrier" + std::to_string(i)));
    for (const char* closed : {"Area1Barrier0", "Area2Barrier1", "Area4Barrier2", "Area5Barrier0", "RedCity_BuildCityBridge"})
        EXPECT_TRUE(standing(closed)) << closed;
    EXPECT_FALSE(standing("BuildCityCrane"));
    EXPECT_FALSE(standing("StadiumLights"));
}

TEST_F(MapAreasTest, TheBridgeBlockGoesOnlyWithBothCities) {
    buy({1});
    EXPECT_FALSE(standing("Area1Barrier0"));
    EXPECT_TRUE(standing("RedCity_BuildCityBridge"));
    EXPECT_TRUE(standing("BuildCityCrane"));
    buy({1, 2});
    EXPECT_FALSE(standing("Area2Barrier0"));
    EXPECT_FALSE(standing("RedCity_BuildCityBridge"));
    EXPECT_TRUE(standing("Area4Barrier0"));
}

TEST_F(MapAreasTest, AClosedRoadBlockStopsACarAndABoughtOneLetsItThrough) {
    // The building site's block on the west side of the outer ring, driven at from the north.
    const Vec3 block{-290.0f, 0.0f, -228.0f};
    buy({});
    constexpr float kRunUpM = 30.0f, kSpeedMps = 16.0f, kSeconds = 4.0f;
    EXPECT_LT(driveAt(block, 180.0f, kRunUpM, kSpeedMps, kSeconds), 0.0f) << "stopped in front of the block";
    EXPECT_LT(car().speed, 10.0f);
    buy({1});
    EXPECT_GT(driveAt(block, 180.0f, kRunUpM, kSpeedMps, kSeconds), 20.0f) << "through where the block stood";
}

TEST_F(MapAreasTest, PlayingAnAreaLoadsTheFreeRideWithTheCarInThatArea) {
    keys::mapOpen(4).set();
    Config::isOld = true;
    world().loadSceneNow(content::kGaragesScene);
    frames(1);
    auto* selector = GameObject::find("SelectMap")->getComponent<SelectMap>();
    const int adverts = Ads::interstitialRequests();
    selector->play(4);
    frames(2);
    EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
    EXPECT_EQ(Config::mapNumber, 4);
    EXPECT_FALSE(Config::isOld);
    EXPECT_FALSE(Config::multiplayer);
    loader = GameObject::find("MoveOn")->getComponent<SelectCar>();
    ASSERT_TRUE(loader->car);
    const Vec3 spawn = content::freeRideLayout().spawnPositions[4];
    EXPECT_LT(Vec3::distance(loader->car->transform().position(), spawn), 10.0f);
}

}  // namespace
}  // namespace skid
