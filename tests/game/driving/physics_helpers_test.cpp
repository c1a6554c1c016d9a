// Physics helpers of the maps and the crash hook of drift scoring.
#include "game/driving/physics_helpers.h"
#include "game/driving/vehicle_hooks.h"
#include "game/driving/drift_events.h"
#include "game/state/state_fixture.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace skid {
namespace {

// Checks three separate helpers: a prop that settles back after being knocked loose, a thruster
// that pushes a body along a camera's view, and the vehicle hooks for crashes and engine sound.
// The first two are built into a world and stepped through game time, while the hooks are called
// directly and judged by their return value and what they change. The hooks read the chosen car
// and volume from Config, so those are set before each call.
class PhysicsHelpersTest : public testing::StateTest {};

TEST_F(PhysicsHelpersTest, FrozenPropWaitsAsATriggerAndSettlesBackWhenReleased) {
    AwakeFreeze* freeze = nullptr;
    BoxCollider* box = nullptr;
    world().build([&] {
        GameObject* prop = GameObject::create("cone");
        prop->transform().setPosition({3, 1, 4});
        box = prop->addComponent<BoxCollider>();
        freeze = prop->addComponent<AwakeFreeze>();
        // With a wait of one second, the check at 0.5 s finds the prop still loose and the one at
        // 1.1 s finds it back.
        freeze->DestorWait = 1.0f;
    });
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(freeze->enabled());

    // Knocked loose: a body and a solid collider, then released to settle back.
    box->setIsTrigger(false);
    auto* body = freeze->gameObject().addComponent<Rigidbody>();
    body->setVelocity({5, 0, 0});
    freeze->goingToDestroy = true;
    freeze->setEnabled(true);
    seconds(0.5f);
    // At 5 m/s for half a second the cone could travel 2.5 m from x = 3, so 3.5 is a loose bound
    // that only proves it moved.
    EXPECT_GT(freeze->transform().position().x, 3.5f);
    seconds(0.6f);
    EXPECT_LT(Vec3::distance(freeze->transform().position(), {3, 1, 4}), 1e-3f);
    // The body has to go as well, or the restored cone would still be moved by physics.
    EXPECT_EQ(freeze->gameObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(freeze->enabled());
}

TEST_F(PhysicsHelpersTest, ThrusterPushesAlongTheCameraOnlyWhileOn) {
    GameObject* cam = GameObject::create("cam");
    cam->transform().setRotation(Quat::euler(0, 90, 0));  // looks along +x
    Rigidbody* body = nullptr;
    controlTest* thruster = nullptr;
    world().build([&] {
        GameObject* ball = GameObject::create("ball");
        ball->addComponent<SphereCollider>();
        body = ball->addComponent<Rigidbody>();
        // Without gravity the velocity stays exactly zero until the thruster acts.
        body->setUseGravity(false);
        thruster = ball->addComponent<controlTest>();
        thruster->rigid = body;
        thruster->cam = cam;
        thruster->speed = 10.0f;
    });
    seconds(0.5f);
    EXPECT_EQ(body->velocity(), Vec3::zero());
    thruster->go = true;
    seconds(1.0f);
    EXPECT_NEAR(body->velocity().x, 10.0f, 0.5f) << "10 N on 1 kg for about a second";
    // The camera's yaw of 90 degrees turns forward from +z to +x, so a push along the world's z
    // axis would show up here.
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-3f);
}

// Being both a Behaviour and a DriftEvents lets the hook find it in the scene like a real scorer.
struct CountingScorer : Behaviour, DriftEvents {
    int failed = 0;
    void failDrift() override { ++failed; }
};

TEST_F(PhysicsHelpersTest, HardCrashesCancelTheDriftOfTheSceneScorer) {
    GameVehicleHooks hooks;
    GameObject* carObject = GameObject::create("car");
    auto* car = carObject->addComponent<VehicleController>();
    hooks.onHardCollision(*car, Collision{});  // no scorer in the scene: nothing happens
    // Created after the first crash, so a count of one shows that the hook looks for the scorer at
    // the time of the crash and does not remember the earlier miss.
    auto* scorer = GameObject::create("Drifting")->addComponent<CountingScorer>();
    hooks.onHardCollision(*car, Collision{});
    EXPECT_EQ(scorer->failed, 1);
}

TEST_F(PhysicsHelpersTest, TheKartsEngineVoiceFollowsTheThrottleAndRevs) {
    GameVehicleHooks hooks;
    GameObject* carObject = GameObject::create("car");
    auto* car = carObject->addComponent<VehicleController>();
    auto* engine = carObject->addComponent<AudioSource>();
    Config::car = 3;
    EXPECT_FALSE(hooks.onEngineSound(*car, *engine)) << "other cars keep the package's voice";

    Config::car = 18;
    Config::volume = 0.5f;
    Time::setTimeScale(1.25f);
    // Pairs of throttle and loudness before the volume setting: 0.1 is raised to 0.35, higher
    // values pass through. At volume 0.5 the results are 0.175, 0.4 and 0.5.
    const std::pair<float, float> throttle[] = {{0.1f, 0.35f}, {0.8f, 0.8f}, {1.0f, 1.0f}};
    for (auto [gas, loudness] : throttle) {
        car->gasInput = gas;
        EXPECT_TRUE(hooks.onEngineSound(*car, *engine));
        EXPECT_FLOAT_EQ(engine->volume, loudness * 0.5f) << gas;
    }
    car->engineRPM = 3500.0f;
    hooks.onEngineSound(*car, *engine);
    // 3500 rpm contributes half of the 1.4 range: 0.6 + 0.7 = 1.3, times the time scale of 1.25
    // gives 1.625.
    EXPECT_NEAR(engine->pitch, (0.6f + 1.4f * 0.5f) * 1.25f, 1e-4f);
}

}  // namespace
}  // namespace skid
