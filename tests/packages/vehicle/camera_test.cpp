#include <gtest/gtest.h>

#include "packages/vehicle/vehicle_fixture.h"
#include "platform/render.h"

namespace skid {
namespace {

using testing::VehicleTest;

class CameraTest : public VehicleTest {
protected:
    class CameraHooks : public VehicleHooks {
    public:
        int cameras = 0;
        void onCameraCreated(VehicleCamera&) override { ++cameras; }
    } hooks;

    VehicleController* car = nullptr;
    VehicleCamera* follow = nullptr;
    Camera* lens = nullptr;

    CameraTest() {
        setVehicleHooks(&hooks);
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
    EXPECT_NEAR(Vec3(offset.x, 0.0f, offset.z).magnitude(), follow->distance, 0.05f);
    EXPECT_LT(Vec3::angle(Vec3(offset.x, 0.0f, offset.z), -car->transform().forward()), 1.0f);
    EXPECT_LT(Vec3::angle(follow->transform().forward(), carAt() - eye()), 1.0f);
    EXPECT_FLOAT_EQ(lens->nearClip, follow->nearClip);
}

TEST_F(CameraTest, ThirdPersonLagsATurnAndCatchesUp) {
    seconds(0.5f);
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
    EXPECT_NEAR(Vec3::distance(eye(), carAt() + Vec3::up() * follow->topDownHeight), 0.0f, 1e-3f);
    EXPECT_LT(Vec3::angle(follow->transform().forward(), Vec3::down()), 0.5f);
    EXPECT_LT(Vec3::angle(follow->transform().up(), car->transform().forward()), 0.5f) << "car points up the screen";

    follow->nextMode();
    ASSERT_EQ(follow->mode, VehicleCamera::Mode::Hood);
    frames(1);
    EXPECT_NEAR(Vec3::distance(eye(), car->transform().transformPoint(follow->hoodOffset)), 0.0f, 1e-3f);
    EXPECT_LT(Quat::angle(follow->transform().rotation(), car->transform().rotation()), 0.5f);
    EXPECT_FLOAT_EQ(lens->nearClip, follow->hoodNearClip);

    follow->nextMode();
    frames(1);
    EXPECT_EQ(follow->mode, VehicleCamera::Mode::ThirdPerson);
    EXPECT_FLOAT_EQ(lens->nearClip, follow->nearClip);
}

TEST_F(CameraTest, LostTargetLeavesTheCameraWhereItIs) {
    seconds(0.5f);
    const Vec3 before = eye();
    GameObject::destroy(&car->gameObject());
    frames(3);
    EXPECT_EQ(eye(), before);
}

}  // namespace
}  // namespace skid
