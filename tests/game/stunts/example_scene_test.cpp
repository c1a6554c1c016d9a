// The stunt controls: swipe torques about the camera's axes, button-mode pedal torques, the air
// gravity by upgrade level, the two modes and the car handed over by the loader.
#include <cmath>
#include <functional>
#include <string>

#include "content/content.h"
#include "game/driving/select_car.h"
#include "game/state/keys.h"
#include "platform/scene.h"
#include "stunt_fixture.h"

namespace skid {
namespace {

using testing::StuntControlsTest;

// --- swipe torques -----------------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    // The number handed to the swipe callback: 0 to 7 are the directions that turn, while 8 (a
    // touch) and values outside the range, such as 9 and -1, must add nothing.
    int direction;
    float pitch, roll;  // expected torque along the camera's right and forward axes, N·m
};

class SwipeTorqueTest : public StuntControlsTest, public ::testing::WithParamInterface<SwipeCase> {};

// A ball stands in for the car: its inertia is the same about every axis, so the spin one
// physics step leaves behind is the torque divided by a known number.
TEST_P(SwipeTorqueTest, AddsItsTorqueAboutTheCamerasAxesForOneStep) {
    const SwipeCase& c = GetParam();
    constexpr float kMass = 10.0f, kRadius = 1.0f;
    ExampleScene* stunts = nullptr;
    Rigidbody* ball = nullptr;
    world().build([&] {
        stunts = cameraRig({0, 5, -8}, Quat::euler(15.0f, 35.0f, 0.0f));
        GameObject* go = GameObject::create("ball");
        go->transform().setPosition({0, 20, 0});
        go->addComponent<SphereCollider>()->setRadius(kRadius);
        ball = go->addComponent<Rigidbody>();
        ball->setMass(kMass);
        // Several frames pass between the swipe and the reading, and drag would eat into the spin
        // from which the torque is worked out.
        ball->setAngularDrag(0.0f);
        ball->setUseGravity(false);
        stunts->rigid = ball;
    });
    frames(1);
    // Called directly, past the recogniser and the gate, so this checks just the step from
    // direction to torque.
    stunts->MyCallbackMethod(c.direction);
    // Enough frames for the torque to reach a physics step. If it were added in more than one
    // step, the spin would grow with each and the torque worked out below would be a multiple of
    // the expected one.
    frames(5);

    const Transform& cam = stunts->transform();
    // A solid sphere's inertia is 2/5 m r², here 0.4 * 10 * 1 * 1 = 4. A torque of 500 for one
    // step dt leaves a spin of 500 * dt / 4, and multiplying by 4 / dt gives the 500 back.
    const float inertia = 0.4f * kMass * kRadius * kRadius;
    const Vec3 torque = ball->angularVelocity() * (inertia / Time::fixedDeltaTime());
    EXPECT_NEAR(Vec3::dot(torque, cam.right()), c.pitch, 1.0f);
    EXPECT_NEAR(Vec3::dot(torque, cam.forward()), c.roll, 1.0f);
    EXPECT_NEAR(Vec3::dot(torque, cam.up()), 0.0f, 1.0f);
    const bool turns = c.pitch != 0.0f || c.roll != 0.0f;
    EXPECT_EQ(speaker->activeOneShots(), turns ? 1 : 0) << "the whoosh plays with every turning swipe";
}

// forceRot 100: pitch swipes 500, roll swipes 100.
INSTANTIATE_TEST_SUITE_P(
    Directions, SwipeTorqueTest,
    ::testing::Values(SwipeCase{"Up", 0, 500, 0}, SwipeCase{"Down", 1, -500, 0}, SwipeCase{"Left", 2, 0, 100},
                      SwipeCase{"Right", 3, 0, -100}, SwipeCase{"UpRight", 4, 500, -100},
                      SwipeCase{"DownRight", 5, -500, -100}, SwipeCase{"DownLeft", 6, -500, 100},
                      SwipeCase{"UpLeft", 7, 500, 100}, SwipeCase{"Touch", 8, 0, 0}, SwipeCase{"Unknown", 9, 0, 0},
                      SwipeCase{"Negative", -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- air gravity -------------------------------------------------------------------------------

struct GravityCase {
    const char* name;
    int level;
    bool airborne;
    // World gravity along y. In the air the values follow -14.81 + level / 3: level 1 gives
    // -14.476667 and level 4 gives -13.476667, so a higher level falls more slowly. On the ground
    // it is -9.81 whatever the level.
    float expected;
};

class AirGravityTest : public StuntControlsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(AirGravityTest, FollowsTheUpgradeLevelInTheAirOnly) {
    const GravityCase& c = GetParam();
    ExampleScene* stunts = nullptr;
    VehicleController* driven = nullptr;
    world().build([&] {
        ground();
        stunts = cameraRig({0, 5, -8}, Quat::identity());
        driven = car({0, c.airborne ? 60.0f : 0.3f, 0});
        drive(*stunts, *driven);
    });
    driven->stats[ExampleScene::kAirStatistic] = c.level;
    // About a third of a second: time for the low car to settle on its wheels, while the one
    // dropped from 60 m falls less than a metre.
    frames(20);
    // Stops here if the car is not in the state the case asks for, since the gravity read below
    // would then belong to the other state.
    ASSERT_EQ(driven->groundedAll, c.airborne);
    EXPECT_FLOAT_EQ(stunts->statAir, static_cast<float>(c.level));
    EXPECT_NEAR(Physics::gravity().y, c.expected, 1e-4f);
    EXPECT_EQ(Physics::gravity().x, 0.0f);
    EXPECT_EQ(Physics::gravity().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, AirGravityTest,
                         ::testing::Values(GravityCase{"Level1InTheAir", 1, true, -14.476667f},
                                           GravityCase{"Level4InTheAir", 4, true, -13.476667f},
                                           GravityCase{"Level10InTheAir", 10, true, -11.476667f},
                                           GravityCase{"Level4OnTheGround", 4, false, -9.81f},
                                           GravityCase{"Level10OnTheGround", 10, false, -9.81f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the parameterised fixture but runs as a plain test, so it must not call GetParam: no
// parameter is set here.
TEST_F(AirGravityTest, TheAirGravityDoesNotOutliveTheMap) {
    ExampleScene* stunts = nullptr;
    world().build([&] {
        stunts = cameraRig({0, 5, -8}, Quat::identity());
        drive(*stunts, *car({0, 60, 0}));
    });
    frames(10);
    // Shows that the air gravity was really in force; without this the final check would also pass
    // if it had never been applied.
    ASSERT_LT(Physics::gravity().y, -14.0f);
    // Gravity is global to the physics, not part of the scene, so the controls have to put it back
    // when they go or the next map would inherit it.
    GameObject::destroy(&stunts->gameObject());
    frames(1);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
}

// --- button mode -------------------------------------------------------------------------------

struct PedalCase {
    const char* name;
    // Full gas is worth 8000 about the car's x axis and full brake -8000; full right steer is
    // worth -3500 about z. Inputs add up: gas 1 with steer -1 gives {8000, 0, 3500}.
    float gas, brake, steer;
    bool airborne, buttonMode;
    Vec3 localTorque;  // what the controls must add, in the car's own axes
};

/// Adds a known torque in its car's axes every physics step in which `example` pedals.
class ReferenceTorque : public Behaviour {
public:
    Handle<ExampleScene> example;
    Handle<Rigidbody> body;
    Vec3 localTorque;
    void fixedUpdate() override {
        // Follows the controls' own flag, so both cars are pushed under the same condition. The
        // rotation turns the car-space torque into world space, and is read anew each step because
        // the car is turning.
        if (example && example->inAirPedal) body->addTorque(body->rotation() * localTorque);
    }
};

class PedalTorqueTest : public StuntControlsTest, public ::testing::WithParamInterface<PedalCase> {};

// Two identical cars: one gets the stunt controls, the other the torque they should add.
// They must spin alike, whatever the car's inertia.
TEST_P(PedalTorqueTest, MatchesAReferenceTorqueInTheCarsOwnAxes) {
    const PedalCase& c = GetParam();
    // Must be set before the build, because the controls take their mode from it when they start.
    Config::isSwipe = !c.buttonMode;
    const float height = c.airborne ? 60.0f : 0.3f;
    // The camera below is yawed -20, a quarter turn from this heading. Its right axis therefore
    // lies along the car's roll axis, and a torque wrongly taken about the camera would roll the
    // car instead of pitching it.
    const Quat heading = Quat::euler(0.0f, 70.0f, 0.0f);
    VehicleController *controlled = nullptr, *reference = nullptr;
    ExampleScene* stunts = nullptr;
    ReferenceTorque* ref = nullptr;
    world().build([&] {
        // A slab under each car, so both see the same ground from where they stand.
        for (float x : {0.0f, 30.0f}) slab("Ground", {x, -0.5f, 0}, {60, 1, 60});
        // The camera looks another way, so camera axes would give other torques.
        stunts = cameraRig({0, 5, -8}, Quat::euler(0.0f, -20.0f, 0.0f));
        controlled = car({0, height, 0}, heading);
        reference = car({30, height, 0}, heading);
        drive(*stunts, *controlled);
        ref = reference->gameObject().addComponent<ReferenceTorque>();
        ref->example = stunts;
        ref->body = reference->getComponent<Rigidbody>();
    });
    frames(30);  // settled on the ground, or well airborne
    ref->localTorque = c.localTorque;
    // Both cars get the same inputs, so whatever the driving itself does with gas, brake and
    // steering is equal on both and cancels out in the comparison.
    for (VehicleController* v : {controlled, reference}) {
        v->gasInput = c.gas;
        v->brakeInput = c.brake;
        v->steerInput = c.steer;
    }
    frames(30);
    EXPECT_EQ(stunts->PedalStunt, c.buttonMode);
    // Being in button mode is not enough: the pedal torque also needs the car in the air, so the
    // ground case has the mode on and this flag off.
    EXPECT_EQ(stunts->inAirPedal, c.airborne && c.buttonMode);
    const Vec3 spin = controlled->getComponent<Rigidbody>()->angularVelocity();
    const Vec3 expected = reference->getComponent<Rigidbody>()->angularVelocity();
    EXPECT_NEAR(spin.x, expected.x, 1e-3f);
    EXPECT_NEAR(spin.y, expected.y, 1e-3f);
    EXPECT_NEAR(spin.z, expected.z, 1e-3f);
    // Two cars that both stay still would match as well, so the cases with a torque must also show
    // a real turn. The zero cases have nothing to show.
    if (c.localTorque != Vec3::zero()) {
        EXPECT_GT(expected.magnitude(), 0.2f) << "the reference car did turn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PedalTorqueTest,
    ::testing::Values(PedalCase{"GasPitchesForward", 1, 0, 0, true, true, {8000, 0, 0}},
                      PedalCase{"BrakePitchesBack", 0, 1, 0, true, true, {-8000, 0, 0}},
                      PedalCase{"SteerRightRollsRight", 0, 0, 1, true, true, {0, 0, -3500}},
                      PedalCase{"GasAndSteerLeft", 1, 0, -1, true, true, {8000, 0, 3500}},
                      PedalCase{"OnTheGroundNothing", 1, 0, 1, false, true, {0, 0, 0}},
                      PedalCase{"SwipeModeNothing", 1, 0, 1, true, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- modes -------------------------------------------------------------------------------------

class StuntModeTest : public StuntControlsTest {
protected:
    // Builds the controls with both toggles and runs one frame so that they start. `configure`
    // runs inside the build, after the rig's own values are set and before that start, so a test
    // can see which values the start replaces. An empty function is skipped.
    ExampleScene* rig(const std::function<void(ExampleScene&)>& configure = {}) {
        ExampleScene* stunts = nullptr;
        world().build([&] {
            stunts = cameraRig({0, 5, -8}, Quat::identity());
            stunts->swipe = GameObject::create("SwipeToggle")->addComponent<Toggle>();
            stunts->buttons = GameObject::create("ButtonsToggle")->addComponent<Toggle>();
            if (configure) configure(*stunts);
        });
        frames(1);
        return stunts;
    }
    static float farClip(const ExampleScene& s) { return s.getComponent<Camera>()->farClip; }
};

TEST_F(StuntModeTest, StartAppliesTheKeptModeAndTheTogglesSwitchIt) {
    Config::isSwipe = false;
    Config::mapNumber = 4;
    ExampleScene* stunts = rig([](ExampleScene& s) {
        // Values the start has to replace, unlike the tutorial test below, where the given force
        // must survive.
        s.pedalXForce = 1.0f;
        s.pedalYForce = 2.0f;
    });
    EXPECT_TRUE(stunts->PedalStunt);
    EXPECT_TRUE(stunts->buttons->isOn());
    EXPECT_FALSE(stunts->swipe->isOn());
    EXPECT_EQ(stunts->pedalXForce, 3500.0f);
    EXPECT_EQ(stunts->pedalYForce, 8000.0f);
    EXPECT_EQ(farClip(*stunts), 1500.0f) << "map 4 sees further";

    // Each click has to move four things together: the mode in use, the kept mode and both
    // toggles.
    stunts->swipeClick();
    EXPECT_FALSE(stunts->PedalStunt);
    EXPECT_TRUE(Config::isSwipe);
    EXPECT_TRUE(stunts->swipe->isOn());
    EXPECT_FALSE(stunts->buttons->isOn());

    stunts->buttonsClick();
    EXPECT_TRUE(stunts->PedalStunt);
    EXPECT_FALSE(Config::isSwipe);
    EXPECT_FALSE(stunts->swipe->isOn());
    EXPECT_TRUE(stunts->buttons->isOn());
}

TEST_F(StuntModeTest, TheTutorialKeepsTheModeAndTorquesItWasGiven) {
    ExampleScene* stunts = rig([](ExampleScene& s) {
        s.isTutorial = true;
        s.PedalStunt = true;
        s.pedalYForce = 1234.0f;
    });
    EXPECT_TRUE(stunts->PedalStunt);
    EXPECT_EQ(stunts->pedalYForce, 1234.0f);
    EXPECT_TRUE(Config::isSwipe) << "the kept mode is not touched";
    EXPECT_EQ(farClip(*stunts), 1000.0f) << "other maps keep the camera's far plane";
}

TEST_F(StuntModeTest, ButtonModeChosenOnOneMapHoldsOnTheNext) {
    ExampleScene* current = nullptr;
    // Each load runs this again and points `current` at the new map's controls, so the mode can
    // carry over only through state kept outside them.
    const auto map = [&] { current = cameraRig({0, 5, -8}, Quat::identity()); };
    SceneManager::registerScene(7, "StuntA", map);
    SceneManager::registerScene(8, "StuntB", map);
    world().loadSceneNow(7);
    frames(1);
    EXPECT_FALSE(current->PedalStunt) << "swipes are the first mode";
    current->buttonsClick();
    world().loadSceneNow(8);
    frames(1);
    EXPECT_TRUE(current->PedalStunt);
}

// --- the car loader ----------------------------------------------------------------------------

class CarHandoverTest : public StuntControlsTest, public ::testing::WithParamInterface<bool> {
protected:
    CarHandoverTest() {
        content::registerContent();
        Config::freeRide = true;
    }
};

TEST_P(CarHandoverTest, TheLoaderHandsOverTheCarItPlacesOrTheControlsTakeIt) {
    const bool wired = GetParam();
    ExampleScene* stunts = nullptr;
    SelectCar* loader = nullptr;
    world().build([&] {
        ground();
        GameObject* spawn = GameObject::create("spawn");
        spawn->transform().setPosition({0, 0.6f, 0});
        loader = GameObject::create("MoveOn")->addComponent<SelectCar>();
        loader->spawnPoses.emplace_back(&spawn->transform());
        // When wired, the loader is known to the controls as they are added; otherwise they are
        // just given a reference to it and must fetch the car themselves.
        if (wired) {
            stunts = cameraRig({0, 5, -8}, Quat::identity(), 100.0f, loader);
        } else {
            stunts = cameraRig({0, 5, -8}, Quat::identity());
            stunts->selectCar = loader;
        }
    });
    ASSERT_TRUE(loader->car);
    // No frame has run yet. The wired controls must already hold the car's body, and the others
    // must not, which proves that the two cases take different routes.
    EXPECT_EQ(stunts->rigid == loader->car.get(), wired) << "handed over as the loader binds the car";
    // The first frame is all the unwired controls get to find the car; from here both routes must
    // end with the same body and the same car.
    frames(1);
    EXPECT_EQ(stunts->rigid.get(), loader->car.get());
    EXPECT_EQ(stunts->car.get(), loader->currentCar.get());
}

INSTANTIATE_TEST_SUITE_P(Wiring, CarHandoverTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "LoaderWired" : "FoundByTheControls"); });

}  // namespace
}  // namespace skid
