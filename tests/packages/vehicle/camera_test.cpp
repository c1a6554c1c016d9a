/*
 * Checks the follow camera against a real test car: where it sits and looks in its three modes,
 * and how speed, boost and hard landings change its view. A camera object gets a lens and a
 * VehicleCamera, then setTarget() ties it to the car; from there on the tests only act on the car
 * or the clock and read the camera back. The first fixture sets up one car and camera for all its
 * tests, while the second lets a test add them itself, so it can choose the car's setup or put two
 * cameras on one car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_fixture.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/time.h"

namespace skid {
namespace {

using testing::VehicleTest;

class CameraTest : public VehicleTest {
protected:
    // Counts created cameras, which shows that the camera reports itself through the hooks.
    class CameraHooks : public VehicleHooks {
    public:
        int cameras = 0;
        void onCameraCreated(VehicleCamera&) override { ++cameras; }
    } hooks;

    VehicleController* car = nullptr;
    VehicleCamera* follow = nullptr;
    Camera* lens = nullptr;

    CameraTest() {
        // The hooks have to be in place before the camera is created, or its creation would go
        // uncounted.
        setVehicleHooks(&hooks);
        // Turned by 90 degrees so that a camera which ignores the car's heading would fail the
        // tests.
        car = addTestCar({.eulerDegrees = {0.0f, 90.0f, 0.0f}});
        world().build([&] {
            GameObject* go = GameObject::create("Main Camera");
            lens = go->addComponent<Camera>();
            follow = go->addComponent<VehicleCamera>();
        });
        follow->setTarget(&car->gameObject());
    }
    Vec3 eye() const { return follow->transform().position(); }
    Vec3 carAt() const { return car->transform().position(); }
};

TEST_F(CameraTest, ThirdPersonSitsBehindAndAboveLookingAtTheCar) {
    EXPECT_EQ(hooks.cameras, 1);
    seconds(1.0f);
    const Vec3 offset = eye() - carAt();
    EXPECT_NEAR(offset.y, follow->height, 0.05f);
    // Distance is measured along the ground and height apart from it, so the straight line from
    // camera to car is longer than `distance`.
    EXPECT_NEAR(Vec3(offset.x, 0.0f, offset.z).magnitude(), follow->distance, 0.05f);
    EXPECT_LT(Vec3::angle(Vec3(offset.x, 0.0f, offset.z), -car->transform().forward()), 1.0f);
    EXPECT_LT(Vec3::angle(follow->transform().forward(), carAt() - eye()), 1.0f);
    EXPECT_FLOAT_EQ(lens->nearClip, follow->nearClip);
}

TEST_F(CameraTest, ThirdPersonLagsATurnAndCatchesUp) {
    seconds(0.5f);
    // The car turns by 90 degrees at once. A lag above 60 after one frame means that the camera
    // has made up less than a third of it.
    car->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    frames(1);
    const Vec3 offset = eye() - carAt();
    const float lag = Vec3::angle(Vec3(offset.x, 0.0f, offset.z), -car->transform().forward());
    EXPECT_GT(lag, 60.0f) << "the camera should swing round, not jump";
    seconds(4.0f);
    const Vec3 settled = eye() - carAt();
    EXPECT_LT(Vec3::angle(Vec3(settled.x, 0.0f, settled.z), -car->transform().forward()), 2.0f);
}

TEST_F(CameraTest, TopDownAndHoodViews) {
    follow->nextMode();
    ASSERT_EQ(follow->mode, VehicleCamera::Mode::TopDown);
    frames(1);
    // A single frame is enough here and in the hood view: the camera takes its exact place without
    // the easing of the third-person view.
    EXPECT_NEAR(Vec3::distance(eye(), carAt() + Vec3::up() * follow->topDownHeight), 0.0f, 1e-3f);
    EXPECT_LT(Vec3::angle(follow->transform().forward(), Vec3::down()), 0.5f);
    EXPECT_LT(Vec3::angle(follow->transform().up(), car->transform().forward()), 0.5f) << "car points up the screen";

    follow->nextMode();
    ASSERT_EQ(follow->mode, VehicleCamera::Mode::Hood);
    frames(1);
    // hoodOffset is in the car's own space, so the point moves and turns with the car.
    EXPECT_NEAR(Vec3::distance(eye(), car->transform().transformPoint(follow->hoodOffset)), 0.0f, 1e-3f);
    EXPECT_LT(Quat::angle(follow->transform().rotation(), car->transform().rotation()), 0.5f);
    EXPECT_FLOAT_EQ(lens->nearClip, follow->hoodNearClip);

    follow->nextMode();
    frames(1);
    EXPECT_EQ(follow->mode, VehicleCamera::Mode::ThirdPerson);
    // The hood view sets its own near clip; coming round to third person must put the usual one
    // back.
    EXPECT_FLOAT_EQ(lens->nearClip, follow->nearClip);
}

TEST_F(CameraTest, LostTargetLeavesTheCameraWhereItIs) {
    seconds(0.5f);
    const Vec3 before = eye();
    // The follow script still holds a target that is now gone; the frames after this must neither
    // fail nor move the camera.
    GameObject::destroy(&car->gameObject());
    frames(3);
    EXPECT_EQ(eye(), before);
}

// --- feel: speed, boost, impacts ---

float horizontalDistance(Vec3 a, Vec3 b) { return Vec3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }

class CameraFeelTest : public VehicleTest {
protected:
    /// A follow camera on `car`; `shake` off keeps a still twin to measure the shake against.
    VehicleCamera* addFollow(VehicleController& car, bool shake = true) {
        VehicleCamera* follow = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create(shake ? "Main Camera" : "Still Camera");
            go->addComponent<Camera>();
            follow = go->addComponent<VehicleCamera>();
            // Only the shake is switched off, so the twin otherwise follows the car in the same
            // way, and any distance between the two cameras is shake.
            if (!shake) follow->feel.maxShake = 0.0f;
        });
        follow->setTarget(&car.gameObject());
        return follow;
    }
    static float fov(const VehicleCamera& c) { return c.getComponent<Camera>()->fieldOfView; }
};

TEST_F(CameraFeelTest, TheViewWidensAndDropsBackWithSpeed) {
    VehicleController* car = addTestCar();
    VehicleCamera* follow = addFollow(*car);
    Camera* lens = follow->getComponent<Camera>();
    const auto eye = [&] { return follow->transform().position(); };
    const auto carAt = [&] { return car->transform().position(); };
    seconds(1.0f);
    const float restFov = lens->fieldOfView;
    EXPECT_NEAR(restFov, follow->feel.fieldOfView, 0.01f);
    ASSERT_TRUE(reachSpeed(*car, 150.0f));
    // The view eases towards its value for the speed, so hold the speed for a second before
    // measuring.
    runFor(1.0f, [&] { pedals(*car, 1.0f); });
    ASSERT_GE(car->speed, 150.0f);
    EXPECT_GT(lens->fieldOfView, restFov + 6.0f) << "at 150 km/h the view is wider than at rest";
    EXPECT_FLOAT_EQ(lens->fieldOfView, follow->currentFieldOfView());
    EXPECT_GT(horizontalDistance(eye(), carAt()), follow->distance + 0.5f) << "and the camera drops back";
    EXPECT_EQ(follow->shake(), 0.0f) << "driving on the flat does not shake";

    // Braking to a stand eases both back; no jump on the way.
    float previous = lens->fieldOfView;
    // Compares each call with the one before to catch a jump. A failed ASSERT leaves only this
    // lambda, so the run itself goes on.
    runFor(8.0f, [&] {
        // Braked to a stand and held there by the hand brake, so it does not back up.
        if (car->speed > 5.0f) pedals(*car, 0.0f, 1.0f);
        else pedals(*car, 0.0f, 0.0f, 0.0f, 1.0f);
        ASSERT_LT(std::fabs(lens->fieldOfView - previous), 1.0f);
        previous = lens->fieldOfView;
    });
    EXPECT_NEAR(lens->fieldOfView, restFov, 0.5f);
}

TEST_F(CameraFeelTest, BoostWidensTheViewFurtherAndLettingGoEasesItBack) {
    // A kinematic car is not pushed along by forces, so the widening comes from the boost input
    // and not from speed.
    VehicleController* car = addTestCar({.kinematic = true});
    VehicleCamera* follow = addFollow(*car);
    seconds(1.0f);
    const float rest = fov(*follow);
    car->boostInput = true;
    seconds(2.0f);
    EXPECT_NEAR(fov(*follow), rest + follow->feel.nitroFieldOfView, 0.1f);
    car->boostInput = false;
    // Early enough to catch the view part of the way back; an instant return would already be at
    // rest.
    seconds(0.2f);
    EXPECT_GT(fov(*follow), rest + 1.0f) << "eases back, not at once";
    seconds(3.0f);
    EXPECT_NEAR(fov(*follow), rest, 0.1f);
}

TEST_F(CameraFeelTest, HardLandingsThumpAndShakeByTheirImpactAndTheShakeDiesAway) {
    struct Drop {
        float height;
        bool thumps, shakes;
    };
    // Falling freely at 9.81 m/s², the drops reach about 2.4, 5.4 and 12.5 m/s. They lie on both
    // sides of two thresholds, a lower one for the sound and a higher one for the shake.
    const Drop drops[] = {{0.3f, false, false}, {1.5f, true, false}, {8.0f, true, true}};
    float lastThump = 0.0f;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.height);
        // A fresh world for each drop, so that impacts and sounds of the last one are not counted
        // again.
        newWorld();
        VehicleController* car = addTestCar({.position = {0.0f, d.height, 0.0f}});
        VehicleCamera* follow = addFollow(*car);
        VehicleCamera* still = addFollow(*car, false);
        float peak = 0.0f, apart = 0.0f, thump = 0.0f;
        // The 8 m fall alone takes about 1.3 s, so the run has to last longer than that to include
        // the landing.
        runFor(1.5f, [&] {
            peak = std::max(peak, follow->shake());
            apart = std::max(apart, Vec3::distance(follow->transform().position(), still->transform().position()));
            // The crash source can play other clips as well, so only shots of the landing clip
            // count.
            for (const AudioSource::OneShot& shot : car->crashSound()->oneShots())
                if (shot.clip == car->landingClip) thump = std::max(thump, shot.volumeScale);
        });
        // Exactly one impact: settling on the wheels after the landing must not count as another.
        EXPECT_EQ(car->impacts, d.thumps ? 1u : 0u) << "landed at " << car->lastImpactSpeed << " m/s";
        if (d.thumps) {
            EXPECT_GT(thump, lastThump) << "a harder landing is louder";
            lastThump = thump;
        } else {
            EXPECT_EQ(thump, 0.0f);
        }
        if (d.shakes) {
            EXPECT_GT(peak, 0.05f);
            EXPECT_GT(apart, 0.03f) << "the shake moves the view";
        } else {
            EXPECT_EQ(peak, 0.0f);
            EXPECT_LT(apart, 1e-4f);
        }
        seconds(2.0f);
        EXPECT_EQ(follow->shake(), 0.0f) << "the shake dies away";
        EXPECT_LT(Vec3::distance(follow->transform().position(), still->transform().position()), 1e-4f);
    }
}

TEST_F(CameraFeelTest, WhileHeldForARewindTheViewKeepsItsFeelAndImpactsDoNotShake) {
    VehicleController* car = addTestCar();
    VehicleCamera* follow = addFollow(*car);
    ASSERT_TRUE(reachSpeed(*car, 150.0f));
    const float fast = fov(*follow);
    follow->holdFeel = true;
    // The rewind plays the car back to a stand and through a crash.
    runFor(6.0f, [&] {
        pedals(*car, 0.0f, 1.0f);
        // Exact equality is meant: while held, the view must not drift at all, however the car's
        // speed changes.
        ASSERT_EQ(fov(*follow), fast);
    });
    // Fakes a crash through the two fields the camera reads: a raised count announces a new impact
    // and the speed says how hard it was.
    car->lastImpactSpeed = 30.0f;
    ++car->impacts;
    frames(2);
    EXPECT_EQ(fov(*follow), fast);
    EXPECT_EQ(follow->shake(), 0.0f);

    follow->holdFeel = false;
    // The camera has to keep up with the impact count even while held; otherwise the raised count
    // would look new in this first frame and set off a shake.
    frames(1);
    EXPECT_EQ(follow->shake(), 0.0f) << "an impact passed while held is not replayed";
    seconds(3.0f);
    EXPECT_LT(fov(*follow), fast - 6.0f) << "released, the view follows the speed again";
}

TEST_F(CameraFeelTest, ThePausedClockFreezesTheFeelAndSlowMotionSlowsIt) {
    VehicleController* car = addTestCar({.kinematic = true});
    VehicleCamera* follow = addFollow(*car);
    seconds(1.0f);
    // Kicks the camera with a faked impact, runs 30 frames at the given time scale and returns the
    // share of the shake that is left. Without a kick this would be 0/0, a NaN that fails the
    // comparisons below.
    const auto shakeAfter = [&](float timeScale) {
        car->lastImpactSpeed = 20.0f;
        ++car->impacts;
        frames(1);
        const float kicked = follow->shake();
        Time::setTimeScale(timeScale);
        frames(30);
        Time::setTimeScale(1.0f);
        const float left = follow->shake() / kicked;
        // Back at normal speed, the rest of the shake dies out here, so the next call starts from
        // a still camera.
        seconds(3.0f);
        return left;
    };
    EXPECT_EQ(shakeAfter(0.0f), 1.0f) << "paused";
    // At a quarter of the clock, 30 frames fade the shake by only 7.5 frames' worth.
    const float slow = shakeAfter(0.25f), normal = shakeAfter(1.0f);
    EXPECT_GT(slow, normal * 2.0f) << "a quarter of the clock, a slower fade";
    EXPECT_LT(slow, 1.0f);
}

}  // namespace
}  // namespace skid
