// The keyframe player: poses between keys, the end of a clip, game time, unknown clips.
#include "platform/animation.h"
#include "platform/time.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// The clip rises 10 and turns 90 degrees in its first second, then moves 20 along z in its second.
class AnimationTest : public testing::WorldTest {
protected:
    AnimationTest() {
        // Filling the clips inside the build puts them in place before the component awakes.
        world().build([&] {
            anim = GameObject::create("Rig")->addComponent<Animation>();
            anim->clips.push_back({"Rise", {{0.0f, {0, 0, 0}, Quat::identity()},
                                            {1.0f, {0, 10, 0}, Quat::euler(0, 90, 0)},
                                            {2.0f, {0, 10, 20}, Quat::euler(0, 90, 0)}}});
        });
    }
    Handle<Animation> anim;
};

TEST_F(AnimationTest, PosesBetweenKeysAndStopsAtTheLast) {
    ASSERT_TRUE(anim->play("Rise"));
    EXPECT_TRUE(anim->isPlaying());
    seconds(0.5f);
    const Vec3 half = anim->transform().localPosition();
    // The tolerances allow about one frame of lag: at 10 units a second a frame moves 0.17, at 20
    // it moves 0.33, and the turn covers 1.5 degrees.
    EXPECT_NEAR(half.y, 5.0f, 0.2f);
    EXPECT_NEAR(anim->transform().localEulerAngles().y, 45.0f, 2.0f);
    seconds(1.0f);
    EXPECT_NEAR(anim->transform().localPosition().z, 10.0f, 0.4f);
    EXPECT_TRUE(anim->isPlaying());
    seconds(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    // 2.1 s have passed, so the pose must be the last key exactly, without overshoot.
    EXPECT_EQ(anim->transform().localPosition(), Vec3(0, 10, 20)) << "held at the last key";
}

TEST_F(AnimationTest, RunsOnGameTime) {
    anim->play("Rise");
    Time::setTimeScale(0.5f);
    // One real second is half a game second here, so the rise is half done.
    seconds(1.0f);
    EXPECT_NEAR(anim->transform().localPosition().y, 5.0f, 0.2f);
}

TEST_F(AnimationTest, AnUnknownClipIsLoggedAndChangesNothing) {
    anim->play("Rise");
    seconds(0.5f);
    EXPECT_FALSE(anim->play("Fall"));
    EXPECT_TRUE(logged("no clip \"Fall\""));
    EXPECT_EQ(anim->currentClip(), "Rise");
    EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
}  // namespace skid
