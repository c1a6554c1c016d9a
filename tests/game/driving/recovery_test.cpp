// Time rewind of the player's car and the automatic uprighting of cars on their roof.
#include "driving_fixture.h"
#include "game/driving/reset_rotation.h"
#include "game/driving/select_car.h"
#include "platform/time.h"

namespace skid {
namespace {

// Drives a simple car through recorded motion and plays it back, then separately leaves cars on
// their roof or side until they are righted. The rewind fixture wires the manager to the camera,
// traffic, clock and slow motion but leaves its car empty, so a test has to supply a loader or a
// car before rewinding. Recording runs while time is stepped, and rewindOn and rewindOff, or the
// static stop flag, switch between driving and playback. The upright fixture instead measures how
// long a car waits before it is turned over.
class RewindTest : public testing::DrivingTest {
protected:
    void SetUp() override {
        world().build([&] {
            GameObject* view = GameObject::create("camera");
            effect = view->addComponent<ColorCorrectionEffect>();
            effect->setEnabled(false);
            slow = view->addComponent<stoptime>();
            slow->color = effect;
            clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
            traffic = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
            vcam = GameObject::create("VehicleCamera")->addComponent<VehicleCamera>();
            block1 = GameObject::create("block1");
            block2 = GameObject::create("block2");
            // Both blocks start hidden, so finding them active later can only come from the
            // rewind.
            block1->setActive(false);
            block2->setActive(false);

            car = carBody("car", {0, 5, 0});
            // Without gravity the car keeps its height and speed, which makes the recorded path a
            // straight line that is easy to check.
            car->setUseGravity(false);
            // Both bodies start out interpolated, so switching it off for playback and restoring
            // it afterwards are visible changes.
            car->setInterpolation(RigidbodyInterpolation::Interpolate);
            controller = car->gameObject().addComponent<VehicleController>();
            car->gameObject().addComponent<RewindRecorder>();
            // The rewind finds this joint by its name below the car, so the name has to come from
            // the manager's own constant.
            GameObject* joint = GameObject::create(RewindManager::kChassisJointName);
            joint->transform().setParent(&car->transform(), false);
            chassis = joint->addComponent<Rigidbody>();
            chassis->setIsKinematic(true);
            chassis->setInterpolation(RigidbodyInterpolation::Interpolate);

            rewind = GameObject::create("RewindManager")->addComponent<RewindManager>();
            rewind->stopTime = slow;
            rewind->cam = vcam;
            rewind->traffic = traffic;
            rewind->block1 = block1;
            rewind->block2 = block2;
        });
    }
    /// What the car loader would hand over; the rewind binds to it on first use.
    SelectCar* carLoader() {
        // The loader's car is set inside the build, so it is in place before the rewind asks for
        // it.
        SelectCar* loader = nullptr;
        world().build([&] {
            loader = GameObject::create("MoveOn")->addComponent<SelectCar>();
            loader->car = car;
        });
        return loader;
    }

    ColorCorrectionEffect* effect = nullptr;
    stoptime* slow = nullptr;
    TimeRewindManager* clock = nullptr;
    LaneTrafficManager* traffic = nullptr;
    VehicleCamera* vcam = nullptr;
    GameObject *block1 = nullptr, *block2 = nullptr;
    Rigidbody *car = nullptr, *chassis = nullptr;
    VehicleController* controller = nullptr;
    RewindManager* rewind = nullptr;
};

TEST_F(RewindTest, HoldingPlaysTheCarBackInGreyWithTrafficFrozenAndReleasingRestores) {
    rewind->moveon = carLoader();
    car->setVelocity({0, 0, 5});
    seconds(2);
    const float drivenZ = car->position().z;
    // Two seconds at 5 m/s give about 10 m; the bound only makes sure there is enough recorded
    // path to play back.
    ASSERT_GT(drivenZ, 9.0f);
    // The inputs are set to non-zero values so that the zeros expected below prove that the rewind
    // let go of the controls.
    controller->steerInput = 0.7f;
    controller->brakeInput = 1.0f;
    controller->handbrakeInput = 1.0f;

    rewind->rewindOn();
    EXPECT_EQ(rewind->car.get(), car);
    EXPECT_EQ(rewind->carControl.get(), controller);
    EXPECT_EQ(rewind->chassisJoint.get(), chassis);
    EXPECT_EQ(controller->steerInput, 0.0f);
    EXPECT_EQ(controller->brakeInput, 0.0f);
    EXPECT_EQ(controller->handbrakeInput, 0.0f);
    EXPECT_TRUE(block1->activeSelf());
    EXPECT_TRUE(block2->activeSelf());
    EXPECT_EQ(clock->timeScale(), RewindManager::kRewindTimeScale);
    EXPECT_FALSE(stoptime::globalWork);
    EXPECT_EQ(car->interpolation(), RigidbodyInterpolation::None);
    EXPECT_EQ(chassis->interpolation(), RigidbodyInterpolation::None);
    EXPECT_FALSE(traffic->enabled());
    EXPECT_EQ(vcam->heightDamping, 0.5f);
    EXPECT_TRUE(vcam->holdFeel) << "playing back must not replay the camera's speed and shake";

    // Half speed backwards; slow motion keeps its hands off the picture meanwhile.
    seconds(2);
    EXPECT_TRUE(effect->enabled());
    EXPECT_EQ(effect->saturation, 0.0f);
    // Two seconds at half speed cover one second of recording, which is 5 m at 5 m/s.
    EXPECT_NEAR(car->position().z, drivenZ - 5.0f, 0.3f);

    rewind->rewindOff();
    EXPECT_FALSE(block1->activeSelf());
    EXPECT_FALSE(block2->activeSelf());
    EXPECT_TRUE(traffic->enabled());
    EXPECT_EQ(car->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_FALSE(effect->enabled());
    EXPECT_EQ(effect->saturation, 1.0f);
    EXPECT_EQ(clock->timeScale(), 1.0f);
    EXPECT_TRUE(stoptime::globalWork);
    // The damping is 0.5 while rewinding and 8 afterwards, so releasing has to write it back.
    EXPECT_EQ(vcam->heightDamping, 8.0f);
    EXPECT_FALSE(vcam->holdFeel);
}

TEST_F(RewindTest, BindsOnlyOnceAndWithoutAChassisJointLeavesItEmpty) {
    SelectCar* loader = carLoader();
    GameObject::destroy(&chassis->gameObject());
    // Destruction needs a frame to finish; without it the rewind could still find the joint when
    // it binds.
    frames(1);
    rewind->moveon = loader;
    rewind->rewindOn();
    EXPECT_EQ(rewind->car.get(), car);
    EXPECT_FALSE(rewind->chassisJoint);

    // The loader now points to another car. Releasing must still act on the car bound at the
    // start, since that is the one whose state was changed.
    loader->car = carBody("other car", {10, 0, 0});
    rewind->rewindOff();
    EXPECT_EQ(rewind->car.get(), car);
}

TEST_F(RewindTest, TheStopFlagEndsTheRewindAndStartsTheRecordingAfresh) {
    // Setting the car directly leaves the loader out, so this test does not depend on binding.
    rewind->car = car;
    car->setVelocity({0, 0, 5});
    seconds(2);
    auto* before = car->gameObject().getComponent<RewindRecorder>();
    // A long recording is needed first, otherwise a fresh recorder could not be told from the old
    // one by its length.
    ASSERT_GT(before->recordedSteps(), 50u);
    rewind->rewindOn();
    frames(10);

    // As leaving the car, drowning or an information point do.
    stoptime::returnStop = true;
    frames(2);
    EXPECT_FALSE(RewindManager::rewindReturn);
    const auto recorders = car->gameObject().getComponents<RewindRecorder>();
    ASSERT_EQ(recorders.size(), 1u);
    // The old recorder is gone by now, so its address is only compared and never read through.
    EXPECT_NE(recorders[0], before);
    // The new recorder can have been running for two frames at most, so it holds no more than two
    // steps.
    EXPECT_LE(recorders[0]->recordedSteps(), 2u);
    EXPECT_EQ(clock->timeScale(), 1.0f);
    EXPECT_TRUE(stoptime::globalWork);
    EXPECT_FALSE(block1->activeSelf());
}

class UprightTest : public testing::DrivingTest {
protected:
    // The yaw of 30 degrees gives the car a heading that is not the default one, so losing it
    // during righting would be noticed.
    Rigidbody* car(Vec3 position, float rollDegrees, bool gravity = true) {
        Rigidbody* body = nullptr;
        world().build([&] {
            body = carBody("car", position, Quat::euler(0, 30, rollDegrees));
            body->setUseGravity(gravity);
            body->gameObject().addComponent<ResetRotation>();
        });
        // One frame lets the component run before a test starts its timing.
        frames(1);
        return body;
    }
    /// Game seconds until the car stands on its wheels again, or -1 within `limit` frames.
    float secondsUntilUpright(Rigidbody& body, int limit) {
        const double from = Time::time();
        const Vec3 forward = body.transform().forward();
        float yBefore = 0.0f;
        const int n = framesUntil(
            [&] {
                // Checked before the height is stored, so yBefore keeps the height from the last
                // frame in which the car was still lying over.
                if (body.transform().up().y > 0.99f) return true;
                yBefore = body.transform().position().y;
                return false;
            },
            limit);
        if (n < 0) return -1.0f;
        // The lift is measured against the frame just before, which keeps any earlier settling of
        // the car out of the result.
        EXPECT_NEAR(body.transform().position().y, yBefore + ResetRotation::kLiftMeters, 0.05f);
        // Roll turns the car around its own forward axis, so righting it must leave the forward
        // direction as it was.
        EXPECT_LT(Vec3::angle(body.transform().forward(), forward), 0.5f);
        return static_cast<float>(Time::time() - from);
    }
};

TEST_F(UprightTest, ACarLyingOverAtRestIsRightedThreeSecondsAfterItWasLastUpright) {
    // Centred at -0.5 with a height of 1, the slab has its top surface at y = 0.
    slab("ground", {0, -0.5f, 0}, {40, 1, 40});
    struct Case {
        const char* name;
        float roll, restingHeight;
    };
    float x = -10.0f;
    for (const Case c : {Case{"on its roof", 180, 0.6f}, Case{"on its side", 90, 0.9f}}) {
        SCOPED_TRACE(c.name);
        // The step is added before use, so the two cases lie at x = 0 and x = 10 and the upright
        // car later stands at x = 20.
        Rigidbody* body = car({x += 10.0f, c.restingHeight, 0}, c.roll);
        const float waited = secondsUntilUpright(*body, 400);
        EXPECT_GT(waited, 3.0f - kFrame);
        EXPECT_LE(waited, 3.0f + kFrame + 1e-3f);
        GameObject::destroy(&body->gameObject());
    }
    Rigidbody* upright = car({x + 10.0f, 0.6f, 0}, 0);
    // Five seconds are longer than the three-second wait, so a car already on its wheels would
    // have been lifted by now if it were treated as lying over.
    const Vec3 at = upright->transform().position();
    seconds(5);
    EXPECT_NEAR(upright->transform().position().y, at.y, 0.01f);
    EXPECT_GT(upright->transform().up().y, 0.99f);
}

TEST_F(UprightTest, ACarMovingFastIsLeftAloneHoweverItLiesUntilItStops) {
    // High up and without gravity, the car keeps its speed and its upside-down pose and never
    // touches anything.
    Rigidbody* body = car({0, 20, 0}, 180, false);
    body->setVelocity({6, 0, 0});
    seconds(5);
    EXPECT_LT(body->transform().up().y, -0.99f);

    body->setVelocity(Vec3::zero());
    const float waited = secondsUntilUpright(*body, 400);
    // Five fast seconds have already passed, yet a full three more are needed: the wait starts
    // when the car stops. The margin is two frames here.
    EXPECT_GT(waited, 3.0f - 2 * kFrame);
    EXPECT_LE(waited, 3.0f + 2 * kFrame);
}

}  // namespace
}  // namespace skid
