// Vec2 / Vec3. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math/math_test_helpers.h"
#include "platform/math.h"

namespace skid {
namespace {

using test::vecNear;

// The 3-4-5 triangle keeps the expected numbers exact: length 5, unit vector 3/5 and 4/5. The last
// two cases use EXPECT_EQ instead of vecNear because the degenerate result has to be exactly zero.
TEST(Vec2Test, NormalizedAndMagnitude) {
    EXPECT_FLOAT_EQ((Vec2{3, 4}).magnitude(), 5.0f);
    EXPECT_TRUE(vecNear((Vec2{3, 4}).normalized(), {0.6f, 0.8f}));
    EXPECT_TRUE(vecNear((Vec2{0, -5}).normalized(), {0, -1}));
    EXPECT_EQ((Vec2{}).normalized(), (Vec2{}));
    // A length of 1e-7 is not zero, yet it must normalize to the zero vector and not to {1, 0}.
    // Any cutoff used by normalized() has to stay above this length.
    EXPECT_EQ((Vec2{1e-7f, 0}).normalized(), (Vec2{}));
}

TEST(Vec2Test, AngleTable) {
    struct Case {
        Vec2 from, to;
        float expected;
    };
    // The angle is unsigned, so {0, 1} and {0, -1} are both 90 from {1, 0}. Length has no
    // influence ({2, 0} to {5, 0} is 0), and a zero vector gives 0 instead of NaN. The last row is
    // 60 because tan 60 is the square root of 3.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90},  {{1, 0}, {1, 1}, 45},   {{1, 0}, {-1, 0}, 180}, {{0, 1}, {0, -3}, 180},
        {{1, 0}, {-1, -1}, 135}, {{2, 0}, {5, 0}, 0}, {{1, 0}, {0, -1}, 90},  {{0, 0}, {1, 0}, 0},
        {{1, 0}, {1, std::sqrt(3.0f)}, 60},
    };
    // All rows share one assertion, so the streamed vectors are what identifies the failing row.
    for (const auto& c : cases)
        EXPECT_NEAR(Vec2::angle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
}

// At t = 0.25 the result is 10 * 0.25 = 2.5 and -20 * 0.25 = -5. A t of 3 acts as 1 and a t of -3
// as 0, so the result stays between the end points.
TEST(Vec2Test, LerpClampsT) {
    EXPECT_TRUE(vecNear(Vec2::lerp({0, 0}, {10, -20}, 0.25f), {2.5f, -5}));
    EXPECT_TRUE(vecNear(Vec2::lerp({0, 0}, {10, -20}, 3.0f), {10, -20}));
    EXPECT_TRUE(vecNear(Vec2::lerp({1, 1}, {10, -20}, -3.0f), {1, 1}));
}

TEST(Vec3Test, NormalizedAndMagnitude) {
    // 4 + 9 + 36 = 49, so the length is a whole 7 and the unit components are plain sevenths.
    EXPECT_FLOAT_EQ((Vec3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_TRUE(vecNear((Vec3{2, 3, 6}).normalized(), {2.0f / 7, 3.0f / 7, 6.0f / 7}));
    EXPECT_TRUE(vecNear((Vec3{0, 0, -9}).normalized(), Vec3::back()));
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_EQ((Vec3{1e-7f, 0, 0}).normalized(), Vec3::zero());
}

TEST(Vec3Test, CrossFollowsTheAxisConventions) {
    // With x right, y up, z forward: cross(up, forward) = right, cross(forward, right) = up, ...
    EXPECT_EQ(Vec3::cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(Vec3::cross(Vec3::forward(), Vec3::right()), Vec3::up());
    // The three products are one cycle of the same rule; swapping the operands of any of them
    // would flip the sign of the result.
    EXPECT_EQ(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(Vec3::scale({1, 2, 3}, {4, 5, 6}), (Vec3{4, 10, 18}));
    // 4 + 10 + 18 = 32, the sum of the components that scale() gives for the same inputs. Small
    // whole numbers are exact in float, so no tolerance is needed.
    EXPECT_EQ(Vec3::dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

TEST(Vec3Test, AngleTable) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    // Inputs are mostly not unit length, so angle() has to allow for length itself. For {1, 1, 0}
    // and {0, 1, 1} the dot product is 1 and the lengths multiply to 2, so the cosine is 1/2 and
    // the angle 60. In the last row a result of 0 would miss by about 57 times the tolerance.
    const Case cases[] = {
        {{1, 0, 0}, {1, 1, 0}, 45},         {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {-1, 0, 0}, 180},       {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 2, 3}, {2, 4, 6}, 0},          {{1, 0, 0}, {-1, 1, 0}, 135},
        {{1, 0, 0}, {1, std::sqrt(3.0f), 0}, 60}, {{0, 0, 0}, {1, 0, 0}, 0},
        {{0, 1, 0}, {0, 0, 0}, 0},          {{1, 1, 1}, {-1, -1, -1}, 180},
        {{1, 1, 0}, {0, 1, 1}, 60},         {{0, 0, 5}, {3, 0, 3}, 45},
        // 1e-4 rad = 0.0057296 degrees: acos(dot) would round this to 0 in float.
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vec3::angle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
}

TEST(Vec3Test, SignedAngleTable) {
    struct Case {
        Vec3 from, to, axis;
        // In degrees. The size is the unsigned angle and the axis only picks the sign, so
        // reversing the axis or swapping from and to negates it. The shorter way round counts:
        // forward to {-1, 0, -1} is -135, not 225.
        float expected;
    };
    // Positive when the turn from -> to is the same way as angleAxis(+, axis) turns.
    const Case cases[] = {
        {Vec3::forward(), Vec3::right(), Vec3::up(), 90},
        {Vec3::forward(), Vec3::left(), Vec3::up(), -90},
        {Vec3::right(), Vec3::forward(), Vec3::up(), -90},
        {Vec3::forward(), Vec3::right(), Vec3::down(), -90},
        {Vec3::forward(), Vec3::down(), Vec3::right(), 90},
        {Vec3::forward(), Vec3::up(), Vec3::right(), -90},
        {Vec3::up(), Vec3::left(), Vec3::forward(), 90},
        {Vec3::forward(), {1, 0, 1}, Vec3::up(), 45},
        {Vec3::forward(), {1, 0, 1}, {0, 5, 0.1f}, 45},  // axis need not be unit or exact
        {Vec3::forward(), {-1, 0, -1}, Vec3::up(), -135},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vec3::signedAngle(c.from, c.to, c.axis), c.expected, 1e-4f)
            << c.from << " -> " << c.to << " about " << c.axis;
}

TEST(Vec3Test, SignedAngleAgreesWithAngleAxis) {
    // The last two axes are not unit length, so both angleAxis() and signedAngle() have to cope
    // with that.
    const Vec3 axes[] = {Vec3::up(), Vec3::right(), Vec3::forward(), {1, 1, 0}, {-2, 1, 3}};
    // Crossing with the axis twice leaves a vector perpendicular to it. This needs an axis that is
    // not parallel to {0.3, 0.7, 0.2}; for a parallel one v would be zero and no turn could be
    // measured.
    for (Vec3 axis : axes) {
        // Any vector perpendicular to the axis.
        const Vec3 v = Vec3::cross(axis, Vec3::cross(axis, {0.3f, 0.7f, 0.2f}) ).normalized();
        // Keep these strictly between -180 and 180. A turn of 190 would come back as -170, and at
        // 180 the sign is ambiguous.
        for (float deg : {-170.0f, -90.0f, -30.0f, 10.0f, 45.0f, 135.0f, 179.0f}) {
            const Vec3 turned = Quat::angleAxis(deg, axis) * v;
            EXPECT_NEAR(Vec3::signedAngle(v, turned, axis), deg, 1e-3f) << axis << " " << deg;
        }
    }
}

TEST(Vec3Test, ProjectReflectClamp) {
    EXPECT_TRUE(vecNear(Vec3::project({1, 1, 0}, {1, 0, 0}), {1, 0, 0}));
    // The dot product 2 divided by the squared length 4 is 0.5, and 0.5 * 2 gives x = 1.
    EXPECT_TRUE(vecNear(Vec3::project({1, 1, 0}, {2, 0, 0}), {1, 0, 0}));  // normal need not be unit
    // The sign of the normal cancels out: the dot product is -5, and -5 * -1 is 5.
    EXPECT_TRUE(vecNear(Vec3::project({3, 4, 5}, {0, 0, -1}), {0, 0, 5}));
    EXPECT_EQ(Vec3::project({1, 1, 1}, Vec3::zero()), Vec3::zero());
    EXPECT_TRUE(vecNear(Vec3::projectOnPlane({1, 1, 0}, Vec3::up()), {1, 0, 0}));
    EXPECT_TRUE(vecNear(Vec3::projectOnPlane({2, 3, 4}, {0, 0, 7}), {2, 3, 0}));
    // The dot product with up is -1, so twice that is taken away from y: -1 + 2 = 1. The part
    // along the surface is kept.
    EXPECT_TRUE(vecNear(Vec3::reflect({1, -1, 0}, Vec3::up()), {1, 1, 0}));
    EXPECT_TRUE(vecNear(Vec3::reflect({0, 0, 5}, Vec3::back()), {0, 0, -5}));
    // Length 5 is halved to 2.5 with the direction kept; the next case is already shorter than its
    // limit and must not be stretched.
    EXPECT_TRUE(vecNear(Vec3::clampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(vecNear(Vec3::clampMagnitude({1, 0, 0}, 5), {1, 0, 0}));
    EXPECT_EQ(Vec3::clampMagnitude({3, 4, 0}, 0), Vec3::zero());
}

TEST(Vec3Test, LerpAndMoveTowards) {
    const Vec3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_TRUE(vecNear(Vec3::lerp(a, b, 0.5f), {5, 10, 15}));
    EXPECT_TRUE(vecNear(Vec3::lerp(a, b, 2.0f), b));
    EXPECT_TRUE(vecNear(Vec3::lerp(a, b, -1.0f), a));
    // The same t = 2 that lerp() stops at b here runs on to twice b, and a negative t goes behind
    // a.
    EXPECT_TRUE(vecNear(Vec3::lerpUnclamped(a, b, 2.0f), {20, 40, 60}));
    EXPECT_TRUE(vecNear(Vec3::lerpUnclamped(a, b, -0.5f), {-5, -10, -15}));

    EXPECT_TRUE(vecNear(Vec3::moveTowards(a, {10, 0, 0}, 3), {3, 0, 0}));
    // The distance is 5, so a step of 10 must land on the target itself, hence the exact
    // comparison.
    EXPECT_EQ(Vec3::moveTowards(a, {3, 4, 0}, 10), (Vec3{3, 4, 0}));
    EXPECT_EQ(Vec3::moveTowards(a, {3, 4, 0}, 5), (Vec3{3, 4, 0}));  // exactly reaches
    EXPECT_TRUE(vecNear(Vec3::moveTowards(a, {3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    // Start and target coincide, so there is no direction to divide out; the result must be the
    // point, not NaN.
    EXPECT_EQ(Vec3::moveTowards(b, b, 1), b);
}

TEST(Vec3Test, SmoothDampMatchesScalarOnAnAxisAndReachesTarget) {
    // smoothDamp() reads and updates the velocity on every call, so the vector and scalar runs
    // each need their own, carried from frame to frame.
    Vec3 current{0, 0, 0}, velocity{};
    const Vec3 target{0, 0, 10};
    float scalar = 0.0f, scalarVelocity = 0.0f;
    // 600 frames are 10 seconds, over 33 times the smoothing time. ASSERT stops at the first bad
    // frame, before later ones pile up failures.
    for (int frame = 0; frame < 600; ++frame) {
        const Vec3 next = Vec3::smoothDamp(current, target, velocity, 0.3f, 1.0f / 60.0f);
        scalar = mathf::smoothDamp(scalar, 10.0f, scalarVelocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(next.z, current.z) << "moved backwards at frame " << frame;
        ASSERT_LE(next.z, 10.0f) << "overshot at frame " << frame;
        ASSERT_NEAR(next.z, scalar, 1e-4f) << "frame " << frame;
        ASSERT_EQ(next.x, 0.0f);
        ASSERT_EQ(next.y, 0.0f);
        current = next;
    }
    EXPECT_TRUE(vecNear(current, target, 1e-3f));
}

TEST(Vec3Test, SmoothDampOneStepByHand) {
    // Same numbers as the scalar case along (3, 4, 0) / 5: out = target - 2 / 2.715 * (target - cur).
    Vec3 velocity{};
    const Vec3 out = Vec3::smoothDamp({0, 0, 0}, {3, 4, 0}, velocity, 1.0f, 0.5f);
    // k is about 0.263, so out is about (0.790, 1.053, 0) and the velocity about (2.210, 2.947,
    // 0).
    const float k = 1.0f - 2.0f / 2.715f;
    EXPECT_TRUE(vecNear(out, {3 * k, 4 * k, 0}));
    EXPECT_TRUE(vecNear(velocity, {3 * 2.0f / 2.715f, 4 * 2.0f / 2.715f, 0}));
}

TEST(Vec3Test, SmoothDampNoOvershootAndSpeedLimit) {
    Vec3 velocity{0, 100, 0};
    // At 100 units per second, 0.1 s could cover 10 units when only 1 is left. The result must be
    // the target exactly, and the velocity must drop to zero so that the next call does not shoot
    // past.
    EXPECT_EQ(Vec3::smoothDamp({0, 0, 0}, {0, 1, 0}, velocity, 0.3f, 0.1f), (Vec3{0, 1, 0}));
    EXPECT_EQ(velocity, Vec3::zero());

    Vec3 current{}, v{};
    const float maxSpeed = 5.0f, dt = 0.02f;
    // The target is 100 units away, and 10 seconds at speed 5 cover at most 50, so the run ends
    // while the limit still applies.
    for (int frame = 0; frame < 500; ++frame) {
        const Vec3 next = Vec3::smoothDamp(current, {60, 80, 0}, v, 1.0f, dt, maxSpeed);
        // One frame may cover 5 * 0.02 = 0.1 units; the factor only allows for rounding.
        ASSERT_LE(Vec3::distance(next, current), maxSpeed * dt * 1.001f) << "frame " << frame;
        current = next;
    }
    EXPECT_NEAR(v.magnitude(), maxSpeed, 0.05f);
    // Moving straight along (3, 4, 0) / 5.
    EXPECT_NEAR(current.x * 4.0f, current.y * 3.0f, 1e-3f);

    Vec3 still{1, 2, 3};
    Vec3 zero{};
    // A zero time step must not turn into a division by zero: a NaN in the position or the
    // velocity would fail these comparisons.
    EXPECT_EQ(Vec3::smoothDamp(still, still, zero, 0.3f, 0.0f), still);
    EXPECT_EQ(zero, Vec3::zero());
}

}  // namespace
}  // namespace skid
