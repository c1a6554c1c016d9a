// Scripted drags through the map's recogniser and the game's gate into the stunt controls: a
// flying car turns the way the swipe points, and nothing turns on the ground, during a rewind,
// in button mode or for a touch.
#include <string>

#include "platform/rewind.h"
#include "stunt_fixture.h"

namespace skid {
namespace {

using testing::StuntControlsTest;

class SwipeGateTest : public StuntControlsTest {
protected:
    /// A car heading along +x at `height`, the camera six metres behind it looking the same way.
    void buildFlight(float height) {
        world().build([&] {
            ground();
            clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
            const Quat heading = Quat::euler(0.0f, 90.0f, 0.0f);
            const Vec3 position{0.0f, height, 0.0f};
            stunts = cameraRig(position - heading * Vec3::forward() * 6.0f + Vec3::up() * 2.0f, heading, 50000.0f);
            flying = car(position, heading);
            drive(*stunts, *flying);
        });
        frames(5);
    }
    Rigidbody& body() const { return *flying->getComponent<Rigidbody>(); }

    ExampleScene* stunts = nullptr;
    VehicleController* flying = nullptr;
    TimeRewindManager* clock = nullptr;
};

struct TurnCase {
    const char* name;
    Vec2 drag;
    bool pitch;  // about the camera's right axis, else its forward axis
    float sign;
};

class SwipeTurnTest : public SwipeGateTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SwipeTurnTest, TheFlyingCarTurnsTheWayTheSwipePoints) {
    const TurnCase& c = GetParam();
    buildFlight(80.0f);
    ASSERT_TRUE(stunts->inAir);
    const Transform& cam = stunts->transform();
    const Vec3 axis = c.pitch ? cam.right() : cam.forward();
    const Vec3 across = c.pitch ? cam.forward() : cam.right();
    const Vec3 before = body().angularVelocity();
    drag({640, 360}, c.drag);
    frames(2);
    const Vec3 gained = body().angularVelocity() - before;
    EXPECT_GT(c.sign * Vec3::dot(gained, axis), 1.0f);
    EXPECT_NEAR(Vec3::dot(gained, across), 0.0f, 0.3f);
    EXPECT_EQ(speaker->activeOneShots(), 1);

    // A quarter of a second on, the car itself shows it: the nose dips for an up swipe, the
    // right side lifts for a left one.
    frames(15);
    const Transform& t = flying->transform();
    EXPECT_GT(c.sign * (c.pitch ? -t.forward().y : t.right().y), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTurnTest,
                         ::testing::Values(TurnCase{"UpFlipsForward", {0, 200}, true, 1.0f},
                                           TurnCase{"DownFlipsBack", {0, -200}, true, -1.0f},
                                           TurnCase{"LeftRollsLeft", {-200, 0}, false, 1.0f},
                                           TurnCase{"RightRollsRight", {200, 0}, false, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    float height;
    float rewindScale;
    bool buttonMode;
    Vec2 drag;
};

class IgnoredSwipeTest : public SwipeGateTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredSwipeTest, NothingTurnsAndNothingSounds) {
    const IgnoredCase& c = GetParam();
    Config::isSwipe = !c.buttonMode;
    buildFlight(c.height);
    clock->setTimeScale(c.rewindScale);
    const Vec3 before = body().angularVelocity();
    drag({640, 360}, c.drag);
    frames(2);
    EXPECT_EQ(speaker->activeOneShots(), 0);
    if (c.height > 1.0f) {
        EXPECT_LT((body().angularVelocity() - before).magnitude(), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, IgnoredSwipeTest,
                         ::testing::Values(IgnoredCase{"OnTheGround", 0.0f, 1.0f, false, {0, 200}},
                                           IgnoredCase{"Rewinding", 80.0f, -0.5f, false, {0, 200}},
                                           IgnoredCase{"RewindHeld", 80.0f, 0.0f, false, {0, 200}},
                                           IgnoredCase{"ButtonMode", 80.0f, 1.0f, true, {0, 200}},
                                           IgnoredCase{"TouchInTheAir", 80.0f, 1.0f, false, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skid
