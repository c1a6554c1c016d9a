// The pickups the free-ride world is given, working with the real car in the real map.
#include <cmath>

#include "content/content.h"
#include "content/world/pickups.h"
#include "game/driving/select_car.h"
#include "game/pickups/coin_pickup.h"
#include "game/pickups/coins_collected.h"
#include "game/driving/pause_menu.h"
#include "game/pickups/info_pickup.h"
#include "game/pickups/nitro_pick_up.h"
#include "game/state/keys.h"
#include "platform/render.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Checks the placed pickups against the layout and value tables that the content supplies, then
// plays them with the loaded car. findPickups gathers the HUD and the pickups into the fixture,
// carTo sets the car down on them, and the tests watch the stars, messages, cameras and saved
// unlock change. The gathered pointers belong to one visit, so load looks them up again after
// loading the world.
class FreeRidePickupsTest : public testing::FreeRideWorldTest {
protected:
    FreeRidePickupsTest() { findPickups(); }

    // Starts another visit to the map. Pointers taken from built before this call must not be used
    // after it.
    void load() {
        loadFreeRide();
        findPickups();
    }
    void findPickups() {
        hud = GameObject::find("HUD");
        // The scene's own pickups, in creation order as the builder made them.
        built = {};
        // Order matters to the tests: index 0 is used as the jump point and index 2 as the lake
        // point, so building the points in another order would break them.
        for (GameObject* go : world_->objects()) {
            if (auto* p = go->getComponent<InfoPickup>()) built.infoPoints.push_back(p);
            if (auto* p = go->getComponent<nitroPickUp>()) built.nitroPickups.push_back(p);
            if (auto* p = go->getComponent<CoinPickup>()) built.coins.push_back(p);
            if (auto* p = go->getComponent<coinsCollected>()) built.counter = p;
        }
        frames(1);
    }
    /// Puts the player's car at `p`, at rest, and lets the physics see it there.
    void carTo(Vec3 p) {
        // Both velocities are cleared first, otherwise the car would carry its earlier motion away
        // from the new place during the two frames.
        loader->car->setVelocity(Vec3::zero());
        loader->car->setAngularVelocity(Vec3::zero());
        loader->car->transform().setPositionAndRotation(p, Quat::identity());
        frames(2);
    }
    int named(const std::string& name) const {
        int n = 0;
        for (GameObject* go : world_->objects()) n += go->name() == name;
        return n;
    }

    // Expected counts, distances and payments come from these tables instead of fixed numbers, so
    // the tests follow a change of the content.
    const content::FreeRideLayout& layout = content::freeRideLayout();
    const content::PickupValues values;
    GameObject* hud = nullptr;
    content::FreeRidePickups built;
};

TEST_F(FreeRidePickupsTest, PointsStandOffTheRoadsAndNitroPickupsOnTheRingRoad) {
    ASSERT_EQ(built.infoPoints.size(), 3u);
    ASSERT_EQ(built.nitroPickups.size(), values.nitroRoadShares.size());
    EXPECT_EQ(built.coins.size(), static_cast<std::size_t>(values.jumpCoins + values.bowlCoins));
    // Half the trigger is added to half the road so that the whole cube, not just its centre,
    // stays clear. A 10 m road and a 4 m trigger, for example, would need more than 7 m.
    const float halfRoad = layout.roadWidthM * 0.5f + values.infoTriggerEdgeM * 0.5f;
    for (InfoPickup* info : built.infoPoints) {
        SCOPED_TRACE(info->gameObject().name());
        const Vec3 p = info->transform().position();
        EXPECT_GT(std::fabs(p.x), halfRoad) << "off the north-south road";
        EXPECT_GT(std::fabs(p.z), halfRoad) << "off the east-west road";
        EXPECT_NEAR(info->transform().forward().y, 1.0f, 1e-4f) << "the marker stands upright";
        EXPECT_TRUE(info->gameObject().getComponent<MeshFilter>()->mesh->valid());
    }
    for (nitroPickUp* pickup : built.nitroPickups) {
        const Vec3 p = pickup->transform().position();
        // The inner fabs folds opposite sides of the ring together, and the outer one measures the
        // distance to that side's line, so x = -loopHalfXM gives 0 just as its positive twin does.
        const bool onRing = std::fabs(std::fabs(p.x) - layout.loopHalfXM) < 0.1f ||
                            std::fabs(std::fabs(p.z) - layout.loopHalfZM) < 0.1f;
        EXPECT_TRUE(onRing) << p.x << ", " << p.z;
    }
}

TEST_F(FreeRidePickupsTest, TheRealCarTakesNitroCollectsCoinsAndWatchesAFlyOver) {
    const Vec3 nitroAt = built.nitroPickups[0]->transform().position();
    // Putting the car 0.8 m above the pickup's position makes it meet the trigger the way a driven
    // car would, and a taken pickup is no longer activated.
    carTo(nitroAt + Vec3(0, 0.8f, 0));
    EXPECT_FALSE(built.nitroPickups[0]->activated);
    EXPECT_EQ(named(content::kNitroTextTemplate), 1);

    const Vec3 coinAt = built.coins.back()->transform().position();
    // Five metres to the side leaves the rest of the way to the coin, which has to fly to the car
    // within 120 frames.
    carTo(coinAt + Vec3(5, 0, 0));
    ASSERT_GT(framesUntil([&] { return built.coins.back()->collected; }, 120), 0);
    EXPECT_EQ(Config::stars, values.starsPerCoin);
    // The counter gets one more frame to pick up the changed star total before its text is
    // compared.
    frames(1);
    EXPECT_EQ(built.counter->texto->text, std::to_string(values.starsPerCoin));
    EXPECT_EQ(named(content::kPickupMessageTemplate), 1);

    InfoPickup* jump = built.infoPoints[0];
    const Vec3 pointAt = jump->transform().position() + Vec3(0, 0.8f, 0);
    carTo(pointAt);
    ASSERT_FALSE(jump->returned);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(jump->infoCam->isActiveAndEnabled());
    EXPECT_LT(Vec3::distance(jump->savepos, pointAt), 0.2f);
    const Vec3 cameraStart = jump->infoCam->transform().position();
    // These 60 frames are part of the fly-over, so the length measured below has to leave them
    // out.
    frames(60);
    EXPECT_GT(Vec3::distance(jump->infoCam->transform().position(), cameraStart), 5.0f) << "it circles the jump";
    // This variable hides the fixture's frames() for the rest of the test. The expected count is
    // the fly-over's frames at play speed less the 60 already run: 8 seconds at a scale of 1.25,
    // for instance, would give 384 - 60 = 324.
    const int frames = framesUntil([&] { return jump->returned; }, 600);
    // The map plays at its play speed: game seconds pass faster than frames.
    EXPECT_NEAR(frames, InfoPickup::kFlyOverSeconds * 60.0f / pauseMenu::kPlayTimeScale - 60.0f, 3.0f);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_LT(Vec3::distance(loader->car->transform().position(), jump->savepos), 1e-3f);
    EXPECT_FALSE(loader->car->isKinematic());
}

TEST_F(FreeRidePickupsTest, TheLakePointUnlocksTheBuggyAndIsGoneOnTheNextVisit) {
    InfoPickup* lake = built.infoPoints[2];
    ASSERT_TRUE(lake->unlockVehicle);
    carTo(lake->transform().position() + Vec3(0, 0.8f, 0));
    // The unlock is saved on entering the point, so it already holds for the next visit without
    // waiting for the fly-over to end.
    EXPECT_TRUE(keys::unlockCar(values.unlockCarN).isSet());
    load();
    // The point is still built and found, only switched off, so the indices of the others stay the
    // same. The first point shows that ordinary ones remain.
    EXPECT_FALSE(built.infoPoints[2]->gameObject().activeSelf());
    EXPECT_TRUE(built.infoPoints[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace skid
