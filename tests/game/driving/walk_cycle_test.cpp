// The on-foot figure's walk cycle: limbs swing with the walking speed, left against right and
// arms against legs, settle when the figure stands, and a placement is not taken for a step.
#include "game/driving/walk_cycle.h"

#include <cmath>

#include "support/world_fixture.h"

namespace skid {
namespace {

class WalkCycleTest : public testing::WorldTest {
protected:
    WalkCycleTest() {
        figure = GameObject::create("Figure");
        cycle = figure->addComponent<WalkCycle>();
        const auto limb = [&](const char* name) { return &child(name)->transform(); };
        cycle->leftLeg = limb("LegL");
        cycle->rightLeg = limb("LegR");
        cycle->leftArm = limb("ArmL");
        cycle->rightArm = limb("ArmR");
        cycle->body = limb("Body");
        cycle->body->setLocalPosition({0, 0.9f, 0});
        frames(1);
    }
    GameObject* child(const char* name) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&figure->transform(), false);
        return go;
    }
    /// Forward swing of a limb, degrees (its pitch in -180..180).
    static float pitch(const Handle<Transform>& limb) {
        const float p = limb->localEulerAngles().x;
        return p > 180.0f ? p - 360.0f : p;
    }
    /// Walks along +z at `speed` for `n` frames and returns the widest leg swing seen.
    float walk(float speed, int n) {
        float widest = 0.0f;
        for (int i = 0; i < n; ++i) {
            figure->transform().setPosition(figure->transform().position() + Vec3(0, 0, speed * kFrame));
            frames(1);
            widest = std::max(widest, std::fabs(pitch(cycle->leftLeg)));
        }
        return widest;
    }

    GameObject* figure = nullptr;
    WalkCycle* cycle = nullptr;
};

TEST_F(WalkCycleTest, LimbsSwingOppositeEachOtherAndWiderTheFasterTheFigureWalks) {
    const float slow = walk(1.0f, 90);
    const float fast = walk(cycle->fullSwingSpeed, 90);
    EXPECT_GT(slow, 3.0f);
    EXPECT_GT(fast, slow * 2.0f);
    EXPECT_NEAR(fast, cycle->legSwingDegrees, 2.0f);
    EXPECT_NEAR(pitch(cycle->leftLeg), -pitch(cycle->rightLeg), 0.01f);
    EXPECT_LT(pitch(cycle->leftLeg) * pitch(cycle->leftArm), 0.0f) << "each arm swings against its own side's leg";
    EXPECT_GT(cycle->body->localPosition().y, 0.9f - 1e-4f) << "the body bobs up from where it stands";
}

TEST_F(WalkCycleTest, StandingStillTheLegsComeToRestAndTheArmsOnlyBreathe) {
    walk(cycle->fullSwingSpeed, 60);
    frames(90);
    EXPECT_LT(cycle->swing(), 0.01f);
    EXPECT_LT(std::fabs(pitch(cycle->leftLeg)), 0.5f);
    EXPECT_LT(std::fabs(pitch(cycle->leftArm)), cycle->breathDegrees + 0.5f);
    EXPECT_NEAR(cycle->body->localPosition().y, 0.9f, 0.005f);
}

TEST_F(WalkCycleTest, BeingPlacedMetresAwayIsNoStep) {
    figure->transform().setPosition({5.0f, 0.0f, 3.0f});
    frames(1);
    EXPECT_FLOAT_EQ(cycle->swing(), 0.0f);
}

}  // namespace
}  // namespace skid
