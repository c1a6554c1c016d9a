// The backdrop cameras: a MoveZ chain hands over near each goal and plays again from where each
// camera started; MoveSmooth follows its target.
#include "game/menu/move_smooth.h"
#include "game/menu/move_z.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Runs the two backdrop camera components in a small world and compares their transforms with
// values worked out by hand. MoveZ glides to its goal, activates NextCam, and returns to savedPos
// as it deactivates, so a chain can play again. MoveSmooth approaches its target either by lerping
// or by damping, as its flags select.
class CameraMovesTest : public testing::WorldTest {};

TEST_F(CameraMovesTest, AMoveZCameraGoesBackToItsStartAsItHandsOverAndStartsFromThereAgain) {
    const Vec3 start{4.0f, 10.0f, -30.0f};
    Handle<MoveZ> fly;
    Handle<GameObject> next;
    world().build([&] {
        next = GameObject::create("NextCam");
        next->setActive(false);
        GameObject* cam = GameObject::create("Cam1");
        cam->transform().setPosition(start);
        fly = cam->addComponent<MoveZ>();
        fly->speed = 0.3f;
        fly->goal = 20.0f;
        // Only z is driven, from -30 towards 20, so x and y must keep their starting values.
        fly->goalZ = true;
        fly->changeNext = 0.5f;
        fly->NextCam = next;
    });
    EXPECT_EQ(fly->savedPos, start);
    frames(10);
    // Kept as a yardstick for the replay: one frame of a fresh glide must fall short of the z
    // reached here after ten.
    const Vec3 mid = fly->transform().position();
    EXPECT_GT(mid.z, start.z) << "glides towards the goal";
    EXPECT_FLOAT_EQ(mid.x, start.x);
    EXPECT_FLOAT_EQ(mid.y, start.y);

    ASSERT_GT(framesUntil([&] { return !fly->gameObject().activeSelf(); }, 600), 0);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(fly->transform().position(), start) << "back at its start as it deactivates";

    // The handover is undone by hand, as if the chain had come round to this camera again.
    next->setActive(false);
    fly->gameObject().setActive(true);
    EXPECT_EQ(fly->savedPos, start);
    frames(1);
    const Vec3 again = fly->transform().position();
    EXPECT_GT(again.z, start.z);
    EXPECT_LT(again.z, mid.z) << "a fresh glide from the start, not the rest of the last one";
}

TEST_F(CameraMovesTest, MoveSmoothLerpsAShareOfTheWayEachFrame) {
    Handle<MoveSmooth> follow;
    world().build([&] {
        GameObject* target = GameObject::create("Target");
        target->transform().setPosition({10.0f, 0.0f, 0.0f});
        follow = GameObject::create("Cam")->addComponent<MoveSmooth>();
        follow->target = &target->transform();
        follow->lerp = true;
        // Half of the remaining distance is covered in each frame: from 0 to 5, then half of the
        // last 5 to reach 7.5. The share is applied per frame and not scaled by time.
        follow->speed = 0.5f;
    });
    frames(1);
    EXPECT_NEAR(follow->transform().position().x, 5.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(follow->transform().position().x, 7.5f, 1e-4f);
}

TEST_F(CameraMovesTest, MoveSmoothDampsPositionAndYawTheShortWayRound) {
    Handle<MoveSmooth> follow;
    Handle<Transform> target;
    world().build([&] {
        GameObject* t = GameObject::create("Target");
        t->transform().setPositionAndRotation({0.0f, 2.0f, 8.0f}, Quat::euler(10.0f, 350.0f, 0.0f));
        target = &t->transform();
        follow = GameObject::create("Cam")->addComponent<MoveSmooth>();
        // From yaw 10 to 350 the short way is 20 degrees back through 0, the long way 340 degrees
        // up. On the short way the yaw stays below 10 or above 350; on the long way it would pass
        // through the values between.
        follow->transform().setRotation(Quat::euler(0.0f, 10.0f, 0.0f));
        follow->target = target;
        follow->damp = true;
        follow->speed = 0.2f;
        follow->speed2 = 0.2f;
    });
    frames(5);
    const float yaw = follow->transform().eulerAngles().y;
    EXPECT_TRUE(yaw < 10.0f || yaw > 350.0f) << "turned through north, not the long way: " << yaw;
    EXPECT_NEAR(follow->transform().eulerAngles().x, 10.0f, 0.01f) << "the target's pitch at once";
    // Damping slows down as it closes in, so the end is checked with a tolerance after a generous
    // time.
    seconds(3.0f);
    EXPECT_NEAR(Vec3::distance(follow->transform().position(), target->position()), 0.0f, 0.05f);
}

}  // namespace
}  // namespace skid
