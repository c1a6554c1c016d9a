// Whole free-ride runs in the real world with real vehicle physics, headless.
#include "content/content.h"
#include "platform/ui.h"
#include "content/world/pickups.h"
#include "content/world/stunt_rigs.h"
#include "game/state/level_line.h"
#include "game/state/wallet.h"
#include "content/world/autopilot_route.h"
#include "content/world/free_ride_world.h"
#include "game/driving/autopilot.h"
#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/race/stoptime.h"
#include "platform/physics.h"
#include "platform/rewind.h"
#include "game/driving/select_car.h"
#include "game/scoring/tricks.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

using FreeRideTest = testing::FreeRideWorldTest;

// Drives the free-ride map through its real systems and checks what a player would notice: driving
// off, the lake rescue, keys, pause, rewind, read-outs, pickups, touch pedals and the autopilot.
// The tests act through key input, the car's inputs or by moving the car, then run frames so the
// components can react before anything is asserted. They share the fixture's world and loader, and
// state such as the time scale and the wallet is read through static calls, so starting values are
// saved before a change is measured.
TEST_F(FreeRideTest, TheCarStartsAtItsSpawnPointAndDrivesOff) {
    ASSERT_TRUE(loader->car);
    const Vec3 start = loader->car->transform().position();
    EXPECT_LT(Vec3::distance(start, content::freeRideLayout().spawnPositions[0]), 0.01f);
    frames(30);  // settle on the wheels
    EXPECT_FALSE(car().groundedAll);
    car().gasInput = 1.0f;
    for (int i = 0; i < 120; ++i) {
        car().gasInput = 1.0f;  // the control panel maps the idle keyboard every frame
        world().stepFrames(1, 1.0f / 60.0f);
    }
    const Vec3 now = loader->car->transform().position();
    EXPECT_GT(now.z - start.z, 20.0f) << "drove forward";
    EXPECT_GT(loader->car->transform().up().y, 0.9f) << "still on its wheels";
}

TEST_F(FreeRideTest, ACarInTheLakeIsBroughtBackToTheShore) {
    const auto& layout = content::freeRideLayout();
    frames(10);
    // Moves the car straight over the middle of the lake; the next frames must notice it and raise
    // the drowning screen.
    loader->car->transform().setPosition(layout.lakeCentre + Vec3(0, 0.5f, 0));
    frames(2);
    auto* pause = GameObject::find("PauseMenu")->getComponent<pauseMenu>();
    EXPECT_TRUE(pause->waterLoading) << "the drowning screen is up";
    EXPECT_TRUE(logged("in water car0"));
    // Waits for the rescue to end by itself, for at most 600 frames; the check after the loop
    // tells a finished rescue from a timeout.
    for (int i = 0; i < 600 && pause->waterLoading; ++i) frames(1);
    EXPECT_FALSE(pause->waterLoading);
    const Vec3 p = loader->car->transform().position();
    // Being past the half extent on one axis is enough to be out of the rectangle, hence the "or"
    // of the two comparisons.
    const bool outside = std::fabs(p.x - layout.lakeCentre.x) > layout.lakeHalfXM ||
                         std::fabs(p.z - layout.lakeCentre.z) > layout.lakeHalfZM;
    EXPECT_TRUE(outside) << "back on a shore point";
    EXPECT_TRUE(logged("ads: interstitial requested"));
}

TEST_F(FreeRideTest, KeysResetGetOutRewindSlowDownAndFireNitro) {
    frames(30);
    InputState& input = world().input();
    // A tap is down for one frame and up the next, as a real press.
    Transform& body = loader->car->transform();
    // Rolled by 170 degrees the car's up.y is about -0.98, so passing 0.99 below takes a real
    // righting, not a small correction.
    body.setRotation(Quat::euler(0.0f, 30.0f, 170.0f));
    input.tapKey(Key::R);
    frames(2);
    EXPECT_GT(body.up().y, 0.99f) << "R rights the car";

    // E is a toggle: the first tap leaves the car and the second gets back in, which the later
    // checks on the car rely on.
    input.tapKey(Key::E);
    frames(2);
    EXPECT_FALSE(loader->inCar);
    input.tapKey(Key::E);
    frames(2);
    EXPECT_TRUE(loader->inCar);

    // Rewind follows the key's held state, so it uses setKey and must be released explicitly; left
    // down, it would run on into the slow-motion and nitro checks.
    input.setKey(Key::Q, true);
    frames(2);
    EXPECT_FLOAT_EQ(TimeRewindManager::currentTimeScale(), -0.5f);
    input.setKey(Key::Q, false);
    frames(2);
    EXPECT_FLOAT_EQ(TimeRewindManager::currentTimeScale(), 1.0f);

    auto* slow = GameObject::find("SlowMotion")->getComponent<stoptime>();
    input.setKey(Key::F, true);
    frames(2);
    EXPECT_TRUE(slow->isStoping);
    input.setKey(Key::F, false);
    frames(1);
    EXPECT_FALSE(slow->isStoping);

    auto* tank = GameObject::find("MoveOn")->getComponent<nitro>();
    // The boost reaches the car through the tank: GO and boostInput must rise together while Shift
    // is held and fall together after it is released.
    input.setKey(Key::LeftShift, true);
    frames(2);
    EXPECT_TRUE(tank->GO);
    EXPECT_TRUE(car().boostInput);
    input.setKey(Key::LeftShift, false);
    frames(2);
    EXPECT_FALSE(tank->GO);
    EXPECT_FALSE(car().boostInput) << "no boost without the nitro firing";
}

TEST_F(FreeRideTest, ThePauseKeyFreezesTheRunAndResumesItAtPlaySpeed) {
    frames(30);
    // The car is set moving first, so that standing still during the pause means something.
    car().gasInput = 1.0f;
    frames(30);
    InputState& input = world().input();
    input.tapKey(Key::Escape);
    frames(2);
    EXPECT_TRUE(pauseMenu::isPause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Taken after the pause has set in; the 60 frames that follow must add no more than a
    // millimetre of movement.
    const Vec3 frozen = loader->car->transform().position();
    frames(60);
    EXPECT_LT(Vec3::distance(frozen, loader->car->transform().position()), 1e-3f) << "nothing moves while paused";

    input.tapKey(Key::Escape);
    frames(2);
    EXPECT_FALSE(pauseMenu::isPause);
    // Resuming restores the map's own play speed, not a plain 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
}

// Lowest point of the world under `p` other than the car, or -inf.
float groundBelow(Vec3 p, const Rigidbody& car) {
    // The ray starts 100 m above p, so a camera that has sunk below the surface is still measured:
    // with ground at 2 m and the camera at 1 m the clearance is -1. Hits on the car are skipped,
    // since it may be between the ray's start and the ground.
    for (const RaycastHit& hit : Physics::raycastAll(p + Vec3(0.0f, 100.0f, 0.0f), Vec3::down(), 200.0f))
        if (hit.rigidbody != &car) return hit.point.y;
    // With nothing below, the caller's clearance becomes plus infinity, which std::min ignores.
    return -kInfinity;
}

TEST_F(FreeRideTest, RewindFromSpawnTakesTheCarBackAlongItsPathWithTheCameraAboveGround) {
    // The reference follows the car as it moves, while spawn, reached and back are copies taken at
    // their moments.
    const Transform& t = loader->car->transform();
    const Vec3 spawn = t.position();
    std::vector<Vec3> path;
    // Up the ramp, over the jump and on at full gas; the rewind then takes the car back up into
    // the air and onto the ramp, faster than the camera's slow rewind height follow.
    for (int i = 0; i < 420; ++i) {
        car().gasInput = 1.0f;
        frames(1);
        path.push_back(t.position());
    }
    const Vec3 reached = t.position();
    ASSERT_GT(reached.z - spawn.z, 40.0f) << "drove off";
    const Transform& camera = GameObject::find("Main Camera")->transform();
    InputState& input = world().input();
    input.setKey(Key::Q, true);
    float lowestClearance = kInfinity;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        // Checked on every rewound frame, since a dip through the ramp may last only a few frames
        // and be gone at the end.
        lowestClearance = std::min(lowestClearance, camera.position().y - groundBelow(camera.position(), *loader->car));
    }
    input.setKey(Key::Q, false);
    frames(2);
    const Vec3 back = t.position();
    EXPECT_LT(back.z, reached.z - 20.0f) << "went back, not on";
    float offPath = kInfinity;
    // The rewind may stop anywhere along the drive, so the end point is compared with the nearest
    // recorded position instead of a fixed one.
    for (Vec3 p : path) offPath = std::min(offPath, Vec3::distance(p, back));
    EXPECT_LT(offPath, 0.5f) << "ends where it was earlier";
    EXPECT_GT(lowestClearance, 0.5f) << "the camera stayed above the ground and the ramp";
}

TEST_F(FreeRideTest, AMapStartedFromBootRunsAtPlaySpeedFromItsFirstFrame) {
    // The old world is destroyed before the new one is built; assigning the new one directly would
    // have both alive for a moment.
    world_.reset();  // a fresh process: the clock starts at 1
    world_ = std::make_unique<World>();
    content::registerContent();
    world().loadSceneNow(content::kBootScene);
    ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the boot chain runs at 1";
    // This load is a request carried out by the next frame, unlike loadSceneNow above, so the
    // frame has to run before the scene index and time scale are checked.
    SceneManager::loadScene(content::kFreeRideScene);
    frames(1);
    ASSERT_EQ(world().activeSceneIndex(), content::kFreeRideScene);
    EXPECT_FLOAT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
    auto* slow = GameObject::find("SlowMotion")->getComponent<stoptime>();
    slow->EnterStop();
    frames(1);
    EXPECT_LT(Time::timeScale(), pauseMenu::kPlayTimeScale) << "slow motion only ever slows the game down";
}

TEST_F(FreeRideTest, ReadOutsSayWhatTheyCountAndChangeTheFrameTheirValuesDo) {
    frames(5);
    // Looks the label up by name on every call and returns a copy of its text, so each check sees
    // the current frame's wording.
    auto text = [](const char* name) { return GameObject::find(name)->getComponent<Text>()->text; };
    EXPECT_EQ(text("CoinsLabel"), "COINS");
    EXPECT_EQ(text("RunCoinsLabel"), "THIS RUN");
    EXPECT_EQ(text("RunCoins"), "0");
    const int before = wallet::coins();
    // A whole level's worth of experience reaches the next level whatever has been gathered
    // already.
    LevelLine::addExp(LevelLine::expTolvlUP);  // a level up pays its coins
    frames(1);
    EXPECT_GT(wallet::coins(), before);
    EXPECT_EQ(text("DriftCoins"), std::to_string(wallet::coins())) << "the wallet shows them at once";
    // The run counter shows the gain, not the balance: a wallet going from 50 to 150 must read
    // 100.
    EXPECT_EQ(text("RunCoins"), std::to_string(wallet::coins() - before));
    EXPECT_NE(GameObject::find(content::kLevelUpBannerTemplate), nullptr);
}

TEST_F(FreeRideTest, CoinsPickedUpInARowShowOnePickupMessage) {
    frames(5);
    for (const char* coin : {"Coin0", "Coin1", "Coin2"}) {
        // Placing the car on the coin stands in for driving over it; three frames let the pickup
        // happen before the next move.
        loader->car->transform().setPosition(GameObject::find(coin)->transform().position());
        frames(3);
    }
    int messages = 0;
    for (GameObject* go : world().objects())
        if (go->name() == content::kPickupMessageTemplate && !go->destroyPending()) {
            ++messages;
            EXPECT_EQ(go->getComponent<Text>()->text, "Pick Up Coin");
        }
    EXPECT_GE(Config::stars, 3) << "all three were picked up";
    EXPECT_EQ(messages, 1) << "the message showing is refreshed, not stacked";
}

TEST_F(FreeRideTest, OnScreenPedalsWaitForATouchOrTheLayoutKey) {
    frames(2);
    Transform* found = GameObject::find("Controls")->transform().find("Buttons");
    ASSERT_NE(found, nullptr);
    GameObject* pedals = &found->gameObject();
    EXPECT_FALSE(pedals->activeSelf()) << "a desktop without a touch screen drives by keys";
    for (int i = 0; i < 3; ++i) {  // round the layouts, back to the pedals
        world().input().tapKey(Key::C);
        frames(2);
    }
    // Three taps complete one round of the layouts, and only the return to the pedals turns them
    // on without a touch.
    EXPECT_TRUE(pedals->activeSelf()) << "asked for with the layout key";
}

TEST_F(FreeRideTest, OnScreenPedalsAppearAtTheFirstTouch) {
    frames(2);
    GameObject& pedals = GameObject::find("Controls")->transform().find("Buttons")->gameObject();
    EXPECT_FALSE(pedals.activeSelf());
    world().input().noteTouchScreen();
    frames(1);
    EXPECT_TRUE(pedals.activeSelf());
}

TEST_F(FreeRideTest, TheAutopilotJumpsAndDrifts) {
    GameObject* driver = GameObject::create("Autopilot");
    auto* autopilot = driver->addComponent<Autopilot>();
    // The driver has to be given its route before the first frame runs; the 25 seconds then leave
    // time for a jump, a landed flip and a drift.
    autopilot->route = content::autopilotRoute();
    seconds(25.0f);
    EXPECT_GT(autopilot->distanceMeters(), 200.0f);
    EXPECT_GE(autopilot->jumps(), 1);
    EXPECT_GE(GameObject::find("Tricks")->getComponent<tricks>()->stuntsAwarded, 1) << "a flip landed on the wheels";
    EXPECT_GT(autopilot->driftSeconds(), 1.0f);
    EXPECT_TRUE(logged("autopilot: in the air, swipe up"));
}

}  // namespace
}  // namespace skid
