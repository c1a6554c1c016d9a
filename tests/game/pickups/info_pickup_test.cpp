// Information points: the fly-over, its skip, the vehicle unlock, the re-arm and the view,
// entered through real triggers.
#include <cmath>
#include <string>

#include "platform/render.h"
#include "game/driving/rewind_manager.h"
#include "game/state/keys.h"
#include "info_fixture.h"
#include "platform/store.h"

namespace skid {
namespace {

using testing::InfoPickupTest;

// Follows one point from entry to re-arm, then varies its settings: bribe, unlock and view
// distance. Entering hides the car below ground and hands the picture to the fly-over camera; its
// time running out or a skip returns the view and starts the re-arm wait. The tests step to just
// before and just after each limit, so both the length and the order of these changes are held.
// Unlocks go through the saved keys, which is how a point built later knows to stay away.
TEST_F(InfoPickupTest, AFlyOverHidesTheCarAndHudThenPutsThemBackAndReArmsFiveSecondsLater) {
    InfoPickup* info = buildPoint({0, 0, 0});
    // The heading of 30 degrees makes the return check cover rotation as well as position.
    placeCar(*car, inside, 30.0f);
    const Quat heading = Quat::euler(0.0f, 30.0f, 0.0f);

    ASSERT_FALSE(info->returned);
    EXPECT_TRUE(car->isKinematic());
    EXPECT_NEAR(car->transform().position().y, inside.y - InfoPickup::kHideDepthMeters, 1e-3f);
    EXPECT_EQ(info->player.get(), &car->gameObject());
    EXPECT_EQ(skip->info.get(), info);
    EXPECT_TRUE(stoptime::returnStop) << "slow motion ends";
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(info->col->enabled());
    EXPECT_FALSE(info->rend->enabled());
    EXPECT_TRUE(info->infoCam->enabled());
    EXPECT_TRUE(rigOf(*info)->activeSelf());
    EXPECT_TRUE(info->infoCam->gameObject().activeInHierarchy());
    EXPECT_FALSE(playerCamera->gameObject().activeSelf());
    EXPECT_FALSE(follow->enabled());

    // 7.9 seconds and then 0.2 more bracket the eight-second length from both sides.
    seconds(7.9f);
    EXPECT_FALSE(info->returned);
    EXPECT_TRUE(car->isKinematic()) << "hidden and still for the whole fly-over";
    seconds(0.2f);
    ASSERT_TRUE(info->returned);
    expectCarAt(inside, heading);
    expectPlayerViewBack(*info);
    EXPECT_TRUE(RewindManager::rewindReturn) << "the recording of the hidden car is dropped";

    placeCar(*car, away);
    // The wait counts from the car's return, not from its leaving the trigger. At 4.8 seconds the
    // collider is still off, so driving in does nothing.
    seconds(4.8f);
    EXPECT_FALSE(info->col->enabled());
    placeCar(*car, inside);
    EXPECT_TRUE(info->returned) << "not before five seconds";
    placeCar(*car, away);
    seconds(0.2f);
    EXPECT_TRUE(info->col->enabled());
    EXPECT_TRUE(info->rend->enabled());
    placeCar(*car, inside);
    EXPECT_FALSE(info->returned) << "armed again";
}

// One row of settings with the length expected for them. An unlock sets the length even on a bribe
// point: both together last 4 seconds, not 4.5.
struct Variant {
    const char* name;
    bool bribe;
    bool unlock;
    float seconds;
};

// Joins the point fixture to the test parameter. The leading colons are needed because plain
// testing would find skid::testing here instead of GoogleTest's namespace.
class FlyOverLengthTest : public InfoPickupTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(FlyOverLengthTest, LastsItsTimeAndReturnsTheCarOrSendsItToTheSpawnPoint) {
    const Variant v = GetParam();
    Transform* spawn = nullptr;
    world().build([&] {
        spawn = &GameObject::create("spawn")->transform();
        // The spawn point differs from the entry in both place and heading, so the two possible
        // endings cannot be mistaken for each other.
        spawn->setPositionAndRotation({40, 1, 40}, Quat::euler(0.0f, 90.0f, 0.0f));
    });
    InfoPickup* info = buildPoint({0, 0, 0}, [&](InfoPickup& p) {
        p.bribe = v.bribe;
        p.spawnPos = spawn;
        p.unlockVehicle = v.unlock;
        p.carN = 3;
    });
    placeCar(*car, inside);
    ASSERT_FALSE(info->returned);
    EXPECT_EQ(info->col->enabled(), v.bribe) << "only the bribe point stays in place";
    // A bribe point sends the car to the spawn point at the start, and the end must leave it there
    // instead of returning it to the entry.
    if (v.bribe) expectCarAt(spawn->position(), spawn->rotation());
    // The fly-over must still run 0.1 seconds before its length and be over 0.1 seconds after it.
    seconds(v.seconds - 0.1f);
    EXPECT_FALSE(info->returned);
    seconds(0.2f);
    ASSERT_TRUE(info->returned);
    if (v.bribe)
        expectCarAt(spawn->position(), spawn->rotation());
    else
        expectCarAt(inside, Quat::identity());
    expectPlayerViewBack(*info);
}

// The lambda names each case after its row, so a failure reads as bribe or unlock instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Variants, FlyOverLengthTest,
                         ::testing::Values(Variant{"plain", false, false, 8.0f}, Variant{"bribe", true, false, 4.5f},
                                           Variant{"unlock", false, true, 4.0f}, Variant{"unlockBribe", true, true, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoPickupTest, SkippingEndsTheFlyOverAtOnceAsItsEndDoesAndASecondSkipDoesNothing) {
    InfoPickup* info = buildPoint({0, 0, 0});
    GameObject* button = GameObject::create("SkipButton");
    // The button starts hidden, so its showing later must come from the running fly-over.
    button->setActive(false);
    skip->button = button;
    placeCar(*car, inside);
    frames(30);
    EXPECT_TRUE(button->activeSelf()) << "the skip button shows while the fly-over plays";
    skip->Skip();
    ASSERT_TRUE(info->returned);
    expectCarAt(inside, Quat::identity());
    expectPlayerViewBack(*info);
    EXPECT_FALSE(info->activated);
    EXPECT_FLOAT_EQ(info->activeWait, InfoPickup::kReArmSeconds);
    // The button is hidden on a following frame, not inside Skip itself.
    frames(1);
    EXPECT_FALSE(button->activeSelf());

    placeCar(*car, away);
    // Skips through the button's object and on the point directly. If either ran the ending again,
    // the car would jump back from its new place and the wait would begin anew at its full length.
    skip->Skip();
    info->Skip();
    frames(1);
    expectCarAt(away, Quat::identity());
    EXPECT_LT(info->activeWait, InfoPickup::kReArmSeconds) << "the re-arm is not restarted";
}

TEST_F(InfoPickupTest, AnUnlockPointUnlocksItsCarForGoodAndIsAbsentOnceItIs) {
    InfoPickup* info = buildPoint({0, 0, 0}, [](InfoPickup& p) {
        p.unlockVehicle = true;
        p.carN = 7;
    });
    EXPECT_FALSE(keys::unlockCar(7).isSet());
    placeCar(*car, inside);
    // Reads the stored entry by its literal name, since renaming the key would lose the unlocks
    // that players have already saved.
    EXPECT_EQ(prefs().getInt("unlockcar7", 0), 1);
    skip->Skip();
    EXPECT_TRUE(info->gameObject().activeSelf()) << "it goes on the next visit, not at once";

    // Has the same car number as the first point, so it finds the unlock saved at start-up and
    // switches itself off; the point for car 8 shows that other numbers are unaffected.
    InfoPickup* nextVisit = buildPoint({20, 0, 0}, [](InfoPickup& p) {
        p.unlockVehicle = true;
        p.carN = 7;
    });
    InfoPickup* otherCar = buildPoint({40, 0, 0}, [](InfoPickup& p) {
        p.unlockVehicle = true;
        p.carN = 8;
    });
    EXPECT_FALSE(nextVisit->gameObject().activeSelf());
    EXPECT_TRUE(otherCar->gameObject().activeSelf());
    // Placing the car where the absent point stands must not start a fly-over.
    placeCar(*car, {20, 1, 0});
    EXPECT_TRUE(nextVisit->returned);
}

TEST_F(InfoPickupTest, ThePlayerCameraSeesAsFarAsThePointOrTheDeviceAllowsWithFogOnlyForAFarView) {
    auto* look = GameObject::create("Sun")->addComponent<RenderSettings>();
    struct Case {
        bool changeViewDist;
        bool lowTier;
        float farClip;
    };
    // The point's own 600 m applies when changeViewDist is set. Otherwise the device decides: 1500
    // m normally, 150 m on the low tier.
    const Case cases[] = {{true, false, 600.0f}, {false, false, 1500.0f}, {false, true, 150.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farClip);
        Config::lowTier = c.lowTier;
        InfoPickup* info = buildPoint({x, 0, 0}, [&](InfoPickup& p) {
            p.changeViewDist = c.changeViewDist;
            p.viewDist = 600.0f;
        });
        // 1000 is none of the expected distances and the fog starts as the opposite of its
        // expected state, so each case passes only if entering the point sets both.
        playerCamera->farClip = 1000.0f;
        look->fog = !c.changeViewDist;
        placeCar(*car, {x, 1, 0});
        EXPECT_FALSE(info->returned);
        EXPECT_FLOAT_EQ(playerCamera->farClip, c.farClip);
        EXPECT_EQ(look->fog, c.changeViewDist);
        skip->Skip();
        placeCar(*car, away);
        // Each point stands 20 m further on, clear of the earlier ones and their 4 m cubes.
        x += 20.0f;
    }
}

TEST_F(InfoPickupTest, PointsStandUprightAndTakeThePlayerCameraFromTheCameraRig) {
    InfoPickup* plain = buildPoint({0, 0, 0}, [](InfoPickup& p) { p.transform().setRotation(Quat::euler(0, 40, 0)); });
    InfoPickup* bribe = buildPoint({20, 0, 0}, [](InfoPickup& p) {
        p.bribe = true;
        p.transform().setRotation(Quat::euler(0, 40, 0));
    });
    // Heading 40 faces (sin 40, 0, cos 40). Pitching by -90 turns forward to the sky and up to the
    // reverse of that heading, about (-0.64, 0, -0.77).
    const float s = std::sin(40.0f * kDeg2Rad), c = std::cos(40.0f * kDeg2Rad);
    EXPECT_NEAR(plain->transform().forward().y, 1.0f, 1e-4f) << "pitched -90, heading kept";
    EXPECT_LT(Vec3::distance(plain->transform().up(), {-s, 0, -c}), 1e-4f);
    // A bribe point is left as it was placed, without the pitch.
    EXPECT_LT(Quat::angle(bribe->transform().rotation(), Quat::euler(0, 40, 0)), 0.01f);
    EXPECT_EQ(plain->playerCam.get(), &playerCamera->gameObject()) << "our follow camera carries its Camera";

    GameObject* eye = nullptr;
    world().build([&] {
        GameObject* pivot = GameObject::create("pivot");
        // With a pivot and an eye below the follow camera, a point built from now on must take the
        // eye as the player camera instead of the follow camera's own object.
        pivot->transform().setParent(&follow->transform());
        eye = GameObject::create("eye");
        eye->transform().setParent(&pivot->transform());
    });
    EXPECT_EQ(buildPoint({40, 0, 0})->playerCam.get(), eye);
}

}  // namespace
}  // namespace skid
