// The general-purpose follow camera: chase view, collision pull-in, view offset and modes.
#include <cmath>

#include "driving_fixture.h"
#include "game/driving/camera_move.h"

namespace skid {
namespace {

// Puts a car and a camera in a test world, steps time, and compares the camera's position,
// direction and lens with values worked out here from the expected geometry. The chase tests first
// let the view settle for some seconds, because the camera starts off to one side and eases in.
// Later tests switch modes, offset the view or move the target, then step again before checking
// the placement. Settings that would pull the view back, such as the reset flag, are turned off
// before an offset is expected to hold.
class CameraMoveTest : public testing::DrivingTest {
protected:
    void SetUp() override {
        world().build([&] {
            target = GameObject::create("car");
            GameObject* camObject = GameObject::create("camera");
            cam = camObject->addComponent<Camera>();
            follow = camObject->addComponent<CameraMove>();
            follow->myAircraft = target;
        });
    }
    /// Where the settled chase view sits for an elevation of `degrees` over a target at `at`.
    static Vec3 chaseSpot(float degrees, Vec3 at = {}) {
        // The sine is the height against a horizontal 1, and the result is scaled to length 9. For
        // 30 degrees that is (0, 0.5, -1) normalised, which puts the camera near (0, 7.02, -8.05)
        // for a target at the origin.
        const Vec3 lookPoint = at + Vec3(0, 3, 0);
        return lookPoint + Vec3(0, std::sin(degrees * kDeg2Rad), -1).normalized() * 9.0f;
    }
    float fromLookPoint() const { return Vec3::distance(follow->transform().position(), follow->lookPoint); }
    static void expectNear(Vec3 a, Vec3 b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }

    GameObject* target = nullptr;
    Camera* cam = nullptr;
    CameraMove* follow = nullptr;
};

TEST_F(CameraMoveTest, SwingsInBehindTheTargetAndSettlesAtTheElevationAngle) {
    EXPECT_EQ(cam->nearClip, CameraMove::kNearClip);
    frames(1);
    EXPECT_GT(std::fabs(follow->transform().position().x), 4.0f);  // starts 80 degrees round
    // The second angle starts from the settled first one, so the change of elevation is tested as
    // well as the initial swing.
    for (const float angle : {19.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        follow->SetAngle(angle);
        seconds(5);
        EXPECT_EQ(follow->rotateView, Vec3::zero());
        EXPECT_FALSE(follow->isRotation);
        expectNear(follow->transform().position(), chaseSpot(angle), 1e-3f);
        expectNear(follow->transform().forward(), (Vec3(0, 3, 0) - chaseSpot(angle)).normalized(), 1e-4f);
    }
}

TEST_F(CameraMoveTest, SphereCastHitPullsInAtOnceAndTheCameraDezoomsAtItsRate) {
    // Front face of a wall behind the car at z = -face; the sphere's centre stops radiusCam short.
    const float along = Vec3(0, std::sin(19.0f * kDeg2Rad), -1).normalized().z;
    // At distance d the camera's z is d * along, and the sphere's centre stops at -(face - 0.6).
    // With along about -0.951, a face at 4.5 gives 3.9 / 0.951, about 4.10.
    auto stopAt = [&](float face) { return (face - 0.6f) / -along; };
    const float perFrame = 2.5f * kFrame;

    // Layers 9 and 4 block the camera; a wall on layer 0 must leave it at home.
    for (const int layer : {9, 4, 0}) {
        SCOPED_TRACE("wall on layer " + std::to_string(layer));
        seconds(5);
        ASSERT_NEAR(fromLookPoint(), 9.0f, 1e-3f);
        // One unit thick and centred at z = -5, so its front face is at -4.5.
        GameObject* wall = slab("wall", {0, 3, -5}, {20, 20, 1});
        wall->setLayer(layer);
        frames(1);
        if (layer == 0) {
            EXPECT_EQ(follow->transform().position(), follow->homePosition);
            GameObject::destroy(wall);
            continue;
        }
        EXPECT_NEAR(fromLookPoint(), stopAt(4.5f), 1e-3f);

        // A farther hit lets the camera out at the dezoom rate, up to the new hit.
        wall->transform().setPosition({0, 3, -7});
        float last = fromLookPoint();
        int frame = 0;
        // The cap of 200 frames keeps a stuck camera from looping forever, and the check after the
        // loop reports it.
        for (; frame < 200 && fromLookPoint() < stopAt(6.5f) - 1e-3f; ++frame) {
            frames(1);
            // The last step is shortened to what remains, so the camera must not overshoot the new
            // stop.
            EXPECT_NEAR(fromLookPoint() - last, std::min(perFrame, stopAt(6.5f) - last), 1e-3f);
            last = fromLookPoint();
        }
        EXPECT_LT(frame, 200);
        frames(3);
        EXPECT_NEAR(fromLookPoint(), stopAt(6.5f), 1e-3f);

        // Nothing in the way: out at the same rate, then exactly at home.
        wall->setActive(false);
        for (frame = 0; frame < 200 && fromLookPoint() < 9.0f - 1e-4f; ++frame) {
            frames(1);
            EXPECT_NEAR(fromLookPoint() - last, std::min(perFrame, 9.0f - last), 1e-3f);
            last = fromLookPoint();
        }
        EXPECT_LT(frame, 200);
        // The loop ends within a tolerance; one more frame must land on home exactly, as the
        // equality below demands.
        frames(1);
        EXPECT_EQ(follow->transform().position(), follow->homePosition);
        GameObject::destroy(wall);
    }
}

TEST_F(CameraMoveTest, ViewOffsetIsLimitedInPitchAndReturnsOnlyWhenAsked) {
    seconds(5);
    follow->setResetView(false);
    // Pitch is held to -22 while the yaw of 10 passes unchanged.
    follow->setRotate(-40, 10, 0);
    EXPECT_EQ(follow->rotateView, Vec3(-22, 10, 0));
    EXPECT_TRUE(follow->isRotation);
    seconds(2);
    EXPECT_EQ(follow->rotateView, Vec3(-22, 10, 0));
    follow->setResetView(true);
    seconds(3);
    EXPECT_EQ(follow->rotateView, Vec3::zero());

    // Free mode does not apply that pitch limit, so the full -40 stays.
    follow->ModeAngle = CameraMove::kFree;
    follow->setRotate(-40, 0, 0);
    EXPECT_EQ(follow->rotateView.x, -40.0f);
}

TEST_F(CameraMoveTest, ModesSetTheLensAndPlaceTheCamera) {
    GameObject* anchor = GameObject::create("seat");
    anchor->transform().setParent(&target->transform());
    anchor->transform().setLocalPosition({0.4f, 1.1f, 0.2f});
    follow->interiorPoint = anchor;
    target->transform().setRotation(Quat::euler(0, 90, 0));
    frames(1);

    // A value other than 60 shows that the mode change sets the lens.
    cam->fieldOfView = 30;
    follow->ChangeAngleCam(CameraMove::kInterior);
    EXPECT_EQ(cam->nearClip, CameraMove::kInteriorNearClip);
    EXPECT_EQ(cam->fieldOfView, 60.0f);
    follow->setResetView(false);
    follow->rotateView = {0, 20, 0};
    frames(1);
    EXPECT_EQ(follow->transform().position(), anchor->transform().position());
    // The car's heading of 90 plus the view offset of 20 gives 110.
    EXPECT_LT(Quat::angle(follow->transform().rotation(), Quat::euler(0, 110, 0)), 0.01f);
    EXPECT_TRUE(logged("interior anchor"));

    cam->fieldOfView = 30;
    follow->ChangeAngleCam(CameraMove::kFree);
    EXPECT_EQ(cam->nearClip, CameraMove::kNearClip);
    // The jump of 300 puts the old camera spot far out of range, so the camera must find a new one
    // within a frame.
    for (const Vec3 carAt : {Vec3(0, 0, 0), Vec3(300, 0, 0)}) {
        SCOPED_TRACE(carAt.x);
        target->transform().setPosition(carAt);
        frames(1);
        // Target faces +x, so its forward is world x and its right is world -z.
        const Vec3 offset = follow->transform().position() - carAt;
        EXPECT_GE(offset.y, 5.0f);
        EXPECT_LE(offset.y, 9.0f);
        for (const float side : {offset.x, offset.z}) {
            EXPECT_GE(std::fabs(side), 5.0f - 1e-4f);
            EXPECT_LE(std::fabs(side), 14.0f + 1e-4f);
        }
        // Offsets within these bounds are about 8.7 to 21.7 long, giving roughly 57.5 down to 53.7
        // degrees, so neither end of the clamp is reached.
        const float expectedFov = std::clamp(60.0f - 52.0f * offset.magnitude() / 180.0f, 8.0f, 60.0f);
        EXPECT_NEAR(cam->fieldOfView, expectedFov, 1e-3f);
        // Free mode aims at the car's own position, not at the chase view's point 3 above it.
        expectNear(follow->transform().forward(), (-offset).normalized(), 1e-4f);
    }

    follow->ChangeAngleCam(CameraMove::kClassic);
    EXPECT_EQ(cam->nearClip, CameraMove::kNearClip);
    follow->ChangeAngleCam(7);
    EXPECT_EQ(follow->ModeAngle, CameraMove::kClassic);
    EXPECT_TRUE(logged("no view mode 7"));
}

TEST_F(CameraMoveTest, HeadingAndHeightEaseEachPhysicsStepOnlyWithTheDynamicCamera) {
    for (const bool dynamic : {true, false}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "fixed");
        follow->DynamicCam = dynamic;
        target->transform().setPositionAndRotation({}, Quat::identity());
        // Six seconds to settle, so that the next step measures the jump alone.
        world().stepFrames(300, 0.02f);
        const float heightBefore = follow->currentHeight;
        target->transform().setPositionAndRotation({0, 10, 0}, Quat::euler(0, 90, 0));
        world().stepFrames(1, 0.02f);
        // One eased step covers 0.13 of the 90 degree turn, 11.7, and a tenth of the rise of 10;
        // with easing off both arrive in full.
        EXPECT_NEAR(follow->currentRotationAngle, dynamic ? 0.13f * 90.0f : 90.0f, 1e-3f);
        EXPECT_NEAR(follow->currentHeight - heightBefore, dynamic ? 1.0f : 10.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace skid
