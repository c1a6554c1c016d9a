// Scalar helpers (mathf), colours and Perlin noise. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/math/math_test_helpers.h"
#include "platform/math.h"

namespace skid {
namespace {

using test::angleNear;
using test::colorNear;

// ---------------------------------------------------------------- inline helpers of the header

TEST(MathfInline, ClampLerpAndRounding) {
    // Clamping hands back one of its inputs unchanged, so these comparisons can be exact.
    EXPECT_EQ(mathf::clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(mathf::clamp(7, 0, 3), 3);
    EXPECT_EQ(mathf::clamp01(0.25f), 0.25f);
    // 0.3f is slightly more than 0.3, but its product with 10 rounds back to exactly 3.0f, so no
    // tolerance is needed here.
    EXPECT_EQ(mathf::lerp(0.0f, 10.0f, 0.3f), 3.0f);
    // The plain version limits t to 0..1, so t = 2 stops at the end value; the unclamped one
    // carries on to 20.
    EXPECT_EQ(mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(mathf::lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    // Zero counts as positive: the result for 0 is 1, not 0, so callers can multiply by it without
    // losing the value.
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-0.5f), -1.0f);
    // Rounding goes towards minus infinity. A plain cast to int would truncate -0.5 to 0.
    EXPECT_EQ(mathf::floorToInt(-0.5f), -1);
    EXPECT_EQ(mathf::ceilToInt(-0.5f), 0);
    EXPECT_EQ(mathf::roundToInt(1.4f), 1);
    EXPECT_EQ(mathf::roundToInt(-1.6f), -2);
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 and 4.
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
}

// ---------------------------------------------------------------- inverseLerp

struct InverseLerpCase {
    // The expected value is (v - a) / (b - a) limited to 0..1. It also holds for a falling range:
    // a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
    float a, b, v, expected;
};

TEST(Mathf, InverseLerpTable) {
    const InverseLerpCase cases[] = {
        {0, 10, 5, 0.5f},   {10, 0, 5, 0.5f},    {0, 10, -5, 0.0f}, {0, 10, 15, 1.0f},
        {2, 4, 3.5f, 0.75f}, {-10, 10, 0, 0.5f}, {10, 0, 2.5f, 0.75f},
        {3, 3, 3, 0.0f},    {3, 3, 100, 0.0f},  // a == b gives 0, never NaN
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mathf::inverseLerp(c.a, c.b, c.v), c.expected)
            << "inverseLerp(" << c.a << ", " << c.b << ", " << c.v << ")";
}

// ---------------------------------------------------------------- angles

struct TwoAngles {
    // Angles are in degrees, and expected is the signed turn that leads from a to b.
    float a, b, expected;
};

TEST(Mathf, DeltaAngleTable) {
    // The difference b - a is folded by whole turns: 350 to 10 is -340 + 360 = 20, and -400 to 400
    // is 800 - 720 = 80. A half turn has two equally short directions; the table fixes the answer
    // as +180, not -180.
    const TwoAngles cases[] = {
        {0, 90, 90},     {90, 0, -90},   {350, 10, 20},   {10, 350, -20},   {0, 270, -90},
        {0, 180, 180},   {-90, 90, 180}, {0, 540, 180},   {720, 30, 30},    {0, -181, 179},
        {1080, -1, -1},  {45, 45, 0},    {-400, 400, 80}, {179, -179, 2},   {-179, 179, -2},
    };
    for (const auto& c : cases) {
        const float d = mathf::deltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-4f) << "deltaAngle(" << c.a << ", " << c.b << ")";
        // The tolerance above would let 180.00005 through, so the range is checked again without
        // any slack.
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, LerpAngleGoesTheShortWay) {
    struct Case {
        float a, b, t, expected;  // expected modulo 360
    };
    // The short signed difference is scaled by t and added to a: from 0 to 270 the difference is
    // -90, half of it is -45, which is 315 modulo 360. The t values 2 and -1 show that t is
    // clamped, and -720 to 720 is no turn at all.
    const Case cases[] = {
        {350, 10, 0.5f, 0},   {10, 350, 0.5f, 0},    {0, 90, 0.5f, 45},  {0, 270, 0.5f, 315},
        {0, 90, 2.0f, 90},    {0, 90, -1.0f, 0},     {170, -170, 0.5f, 180},
        {90, 0, 0.25f, 67.5f}, {-720, 720, 0.5f, 0},
    };
    // The result need not lie in 0..360: halfway from 350 to 10 may come out as 360 or 0, and
    // angleNear accepts both.
    for (const auto& c : cases)
        EXPECT_TRUE(angleNear(mathf::lerpAngle(c.a, c.b, c.t), c.expected))
            << "lerpAngle(" << c.a << ", " << c.b << ", " << c.t << ")";
}

TEST(Mathf, MoveTowardsTable) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // A step has at most the length maxDelta in either direction and ends on the target when that
    // is nearer: 10 towards 0 by 3 gives 7, while 0 towards 10 by 20 gives 10 rather than 20.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -10, 4, -4}, {0, 10, 10, 10},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mathf::moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << "moveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
}

TEST(Mathf, MoveTowardsAngleTable) {
    struct Case {
        float current, target, maxDelta, expected;  // expected modulo 360
    };
    // The limit applies to the short signed difference: 350 to 10 is a turn of 20, so a step of 5
    // gives 355 and a step of 30 lands on 10. From 0 towards 270 the motion is backwards, to -30 =
    // 330. A target of 720 is already reached.
    const Case cases[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 90, 30, 30}, {0, 270, 30, 330},
        {0, 720, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(angleNear(mathf::moveTowardsAngle(c.current, c.target, c.maxDelta), c.expected))
            << "moveTowardsAngle(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
}

// ---------------------------------------------------------------- repeat / pingPong

TEST(Mathf, RepeatTable) {
    struct Case {
        float t, length, expected;
    };
    // This is a floored modulo: -1 with length 3 gives -1 + 3 = 2, where std::fmod would give -1.
    // Exact multiples of the length, negative ones included, give 0 and not the length.
    const Case cases[] = {
        {5, 3, 2},       {-1, 3, 2},      {3, 3, 0},         {0, 3, 0},        {7.5f, 2.5f, 0},
        {-7.5f, 2.5f, 0}, {370, 360, 10}, {-30, 360, 330},   {-720, 360, 0},   {1.25f, 1, 0.25f},
        {-0.25f, 1, 0.75f},
    };
    for (const auto& c : cases) {
        const float r = mathf::repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(r, c.expected) << "repeat(" << c.t << ", " << c.length << ")";
        // -0 compares equal to 0, so the check above cannot see it. std::fmod(-7.5, 2.5) is one
        // way to get a -0.
        EXPECT_FALSE(std::signbit(r)) << "repeat(" << c.t << ", " << c.length << ") is -0";
    }
}

TEST(Mathf, RepeatStaysBelowLengthForTinyNegatives) {
    // -1e-8 mod 360 is 359.99999999, which rounds to 360 in float: it must not be reported as 360.
    for (float t : {-1e-8f, -1e-10f, -std::numeric_limits<float>::denorm_min(), -1e-6f}) {
        const float r = mathf::repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
        // Either 0 or the largest float below 360 (about 359.99997) is a fair answer; both are
        // within angleNear's default tolerance of 0.
        EXPECT_TRUE(angleNear(r, 0.0f)) << t;
    }
}

TEST(Mathf, PingPongTable) {
    struct Case {
        float t, length, expected;
    };
    // The value runs up to length and back down with a period of 2 * length. For t = 9.5 and
    // length 3, one period of 6 leaves 3.5, which is 0.5 past the top, so the result is 2.5. For t
    // = -1 and length 2, adding 4 gives 3, which folds to 1.
    const Case cases[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f},
        {9.5f, 3, 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mathf::pingPong(c.t, c.length), c.expected)
            << "pingPong(" << c.t << ", " << c.length << ")";
}

// ---------------------------------------------------------------- smoothStep

TEST(Mathf, SmoothStepTable) {
    struct Case {
        float from, to, t, expected;
    };
    // 3t^2 - 2t^3: t = 0.25 -> 3/16 - 2/64 = 0.15625.
    const Case cases[] = {
        {0, 1, 0, 0},      {0, 1, 1, 1},         {0, 1, 0.5f, 0.5f}, {0, 1, 0.25f, 0.15625f},
        {0, 10, 0.25f, 1.5625f}, {0, 1, -1, 0}, {0, 1, 2, 1},       {10, 20, 0.5f, 15},
        {0, 1, 0.75f, 0.84375f},
    };
    // The tolerance is tight for the larger results: near 15 neighbouring floats are about 9.5e-7
    // apart, so the result may be off by one step at most.
    for (const auto& c : cases)
        EXPECT_NEAR(mathf::smoothStep(c.from, c.to, c.t), c.expected, 1e-6f)
            << "smoothStep(" << c.from << ", " << c.to << ", " << c.t << ")";
}

// ---------------------------------------------------------------- smoothDamp

TEST(Mathf, SmoothDampOneStepByHand) {
    // smoothTime 1, dt 0.5: omega = 2, x = 1, decay = 1 / (1 + 1 + 0.48 + 0.235) = 1 / 2.715.
    // change = 0 - 1 = -1, temp = (0 + 2 * -1) * 0.5 = -1,
    // velocity = (0 - 2 * -1) * decay = 2 / 2.715, output = 1 + (-1 - 1) * decay = 1 - 2 / 2.715.
    float velocity = 0.0f;
    // velocity is both input and output: it holds the speed before the step and receives the speed
    // after it.
    const float out = mathf::smoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.5f);
    EXPECT_NEAR(out, 1.0f - 2.0f / 2.715f, 1e-6f);   // 0.2633517
    EXPECT_NEAR(velocity, 2.0f / 2.715f, 1e-6f);     // 0.7366483
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime;
    };
    const Case cases[] = {{0, 10, 0.3f}, {10, 0, 0.3f}, {-5, 5, 1.0f}, {0, 1, 0.05f}, {0, 100, 2.0f}};
    for (const auto& c : cases) {
        // velocity starts at rest for each case but must then survive from frame to frame, because
        // it is the spring's only memory besides the position.
        float current = c.from, velocity = 0.0f;
        // Multiplying by the direction lets the same two assertions serve rising and falling
        // cases: from 10 to 0, a step of -1 becomes +1.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        // The slowest case has smoothTime 2, hence omega = 1, so 20 s leaves only a tiny remainder
        // of the distance.
        for (int frame = 0; frame < 1200; ++frame) {  // 20 s at 60 fps
            const float next = mathf::smoothDamp(current, c.to, velocity, c.smoothTime, 1.0f / 60.0f);
            // Neither bound has a tolerance, so even an overshoot by one rounding step fails.
            // ASSERT stops at the first bad frame instead of reporting every later one.
            ASSERT_GE((next - current) * dir, 0.0f) << "moved backwards at frame " << frame;
            ASSERT_LE((next - c.to) * dir, 0.0f) << "overshot at frame " << frame;
            current = next;
        }
        // The allowed remainder scales with the distance: 0.1 for the move over 100, 0.001 for the
        // move over 1.
        EXPECT_NEAR(current, c.to, 1e-3f * std::fabs(c.to - c.from));
    }
}

TEST(Mathf, SmoothDampLandsOnTargetInsteadOfOvershooting) {
    // A big velocity towards the target would carry the spring past it in one frame.
    float velocity = 100.0f;
    // By the formula of the one-step test, omega = 6.667, temp = (100 - 6.667) * 0.1 = 9.33 and
    // decay = 0.513, so the unlimited result would be about 1 + (-1 + 9.33) * 0.513 = 5.3. It must
    // be exactly the target instead.
    EXPECT_EQ(mathf::smoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    // The speed has to be dropped as well, or the next frame would start from the target with the
    // old momentum.
    EXPECT_EQ(velocity, 0.0f);
    // Moving towards the target from above, too.
    velocity = -100.0f;
    EXPECT_EQ(mathf::smoothDamp(5.0f, 2.0f, velocity, 0.3f, 0.1f), 2.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A huge frame time from rest gets (almost) all the way, never past.
    velocity = 0.0f;
    // Here omega * dt = 200 and decay is about 5.3e-7, so the remainder is roughly 1005 * 5.3e-7 =
    // 5.3e-4, inside the tolerance below.
    const float out = mathf::smoothDamp(-3.0f, 2.0f, velocity, 0.1f, 10.0f);
    EXPECT_LE(out, 2.0f);
    EXPECT_NEAR(out, 2.0f, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float current = 0.0f, velocity = 0.0f;
    const float maxSpeed = 5.0f, dt = 0.02f;
    for (int frame = 0; frame < 500; ++frame) {  // 10 s: the target 100 away stays out of reach
        const float next = mathf::smoothDamp(current, 100.0f, velocity, 1.0f, dt, maxSpeed);
        // The cap per frame is 5 * 0.02 = 0.1; the factor 1.001 only leaves room for rounding.
        ASSERT_LE(next - current, maxSpeed * dt * 1.001f) << "frame " << frame;
        ASSERT_LE(velocity, maxSpeed * 1.001f) << "frame " << frame;
        current = next;
    }
    // The speed settles at the limit: about 5 m/s for 10 s, less the run-up of about 1 s.
    EXPECT_NEAR(velocity, maxSpeed, 0.05f);
    EXPECT_GT(current, 40.0f);
    // Reaching 50 would take full speed from the very first frame, so the upper bound shows that
    // the run-up is there.
    EXPECT_LT(current, 50.0f);
}

TEST(Mathf, SmoothDampZeroDeltaTimeChangesNothing) {
    float velocity = 0.0f;
    EXPECT_EQ(mathf::smoothDamp(3.0f, 3.0f, velocity, 0.3f, 0.0f), 3.0f);
    // NaN is unequal to everything, so the exact comparison also catches a division by a zero
    // frame time.
    EXPECT_EQ(velocity, 0.0f);  // not 0/0
    // Away from the target, a frame without duration must keep the speed too, so that motion
    // resumes unchanged afterwards.
    velocity = 2.0f;
    EXPECT_EQ(mathf::smoothDamp(1.0f, 3.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmoothDampAtTargetStaysThere) {
    float velocity = 0.0f;
    EXPECT_EQ(mathf::smoothDamp(4.0f, 4.0f, velocity, 0.3f, 1.0f / 60.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
}

// ---------------------------------------------------------------- approximately

TEST(Mathf, ApproximatelyTable) {
    struct Case {
        float a, b;
        bool expected;
    };
    // Tolerance: max(1e-6 * max(|a|, |b|), 8 * FLT_EPSILON = 9.54e-7).
    const Case cases[] = {
        {1, 1, true},           {0, 0, true},           {1, 1 + 1e-7f, true},  {1, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false}, {0, 5e-7f, true},   {0, 2e-6f, false},
        {-1, 1, false},         {100, 100.00005f, true},  {100, 100.001f, false},
        {-3, -3.000001f, true},
    };
    // At 1e6 the relative part allows a difference of 1, so 0.5 passes and 2 fails. Next to 0 the
    // relative part nearly vanishes, and 5e-7 passes only through the absolute floor.
    for (const auto& c : cases) {
        EXPECT_EQ(mathf::approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        // Swapping the arguments must not change the answer, since the tolerance uses the larger
        // magnitude of the two.
        EXPECT_EQ(mathf::approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
    }
}

// ---------------------------------------------------------------- Color

TEST(ColorTest, LerpClampsT) {
    EXPECT_TRUE(colorNear(Color::lerp(Color::black(), Color::white(), 0.5f), Color::gray()));
    EXPECT_TRUE(colorNear(Color::lerp(Color::red(), Color::blue(), 2.0f), Color::blue()));
    EXPECT_TRUE(colorNear(Color::lerp(Color::red(), Color::blue(), -1.0f), Color::red()));
    // Alpha is interpolated like the other channels.
    EXPECT_TRUE(colorNear(Color::lerp(Color::clear(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(colorNear(Color::lerp(Color::red(), Color::green(), 0.75f), {0.25f, 0.75f, 0, 1}));
    // Values outside 0..1 are kept, only t is clamped.
    EXPECT_TRUE(colorNear(Color::lerp({2, 0, 0, 1}, {4, 0, 0, 1}, 0.5f), {3, 0, 0, 1}));
}

TEST(ColorTest, FromBytesAndOperators) {
    // 51 / 255 = 0.2, and leaving out the alpha byte means fully opaque.
    EXPECT_TRUE(colorNear(Color::fromBytes(255, 0, 51), {1, 0, 0.2f, 1}));
    EXPECT_TRUE(colorNear(Color::fromBytes(0, 0, 0, 0), Color::clear()));
    // The scalar scales alpha as well; the product of two colours below works channel by channel.
    EXPECT_TRUE(colorNear(Color::white() * 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(colorNear(Color{0.5f, 1, 0, 1} * Color{0.5f, 0.5f, 1, 0.5f}, {0.25f, 0.5f, 0, 0.5f}));
}

// ---------------------------------------------------------------- Perlin noise

TEST(PerlinNoise, IsHalfOnTheLattice) {
    // Every corner contribution is a dot product with a zero offset.
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y)
            EXPECT_EQ(mathf::perlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f)
                << x << ", " << y;
}

// This ties the noise to its exact tables: other permutations or gradients could pass the range
// and continuity tests and still change every generated pattern.
TEST(PerlinNoise, KnownValueAtCellCentre) {
    // At (0.5, 0.5) the fade weights are all 0.5, so the noise is the mean of the four corner
    // gradients dotted with the offsets (+-0.5, +-0.5). With Perlin's reference permutation P
    // (P[0] = 151, P[1] = 160) and gradient = hash & 7:
    //   corner (0,0): P[151] = 17,  17 & 7 = 1: (-1,  1) . ( 0.5,  0.5) =  0
    //   corner (1,0): P[160] = 119, 119 & 7 = 7: ( 0, -1) . (-0.5,  0.5) = -0.5
    //   corner (0,1): P[152] = 182, 182 & 7 = 6: ( 0,  1) . ( 0.5, -0.5) = -0.5
    //   corner (1,1): P[161] = 248, 248 & 7 = 0: ( 1,  1) . (-0.5, -0.5) = -1
    // mean = -2 / 4 = -0.5, mapped to 0.5 + 0.5 * -0.5 = 0.25.
    EXPECT_FLOAT_EQ(mathf::perlinNoise(0.5f, 0.5f), 0.25f);
}

TEST(PerlinNoise, StaysInRangeAndVaries) {
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    float lo = 1.0f, hi = 0.0f;
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < 300; ++i)
        for (int j = 0; j < 300; ++j) {
            // The fractional steps hit the cells at many different offsets, on both sides of zero.
            // Whole steps from a lattice point would see nothing but 0.5.
            const float x = -37.3f + i * 0.247f, y = -41.1f + j * 0.253f;
            const float v = mathf::perlinNoise(x, y);
            ASSERT_GE(v, 0.0f) << x << ", " << y;
            ASSERT_LE(v, 1.0f) << x << ", " << y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            ++n;
        }
    // A constant 0.5 would satisfy the range and the mean; these two bounds demand real variation.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_NEAR(sum / n, 0.5, 0.02);
}

TEST(PerlinNoise, IsContinuousIncludingAcrossCellEdges) {
    // The slope of 2D Perlin noise is bounded (well under 2 per unit in 0..1 units), so a step of
    // 1e-3 moves the value by far less than 0.01.
    const float h = 1e-3f;
    for (float y = -3.0f; y < 3.0f; y += 0.137f)
        for (float x = -3.0f; x < 3.0f; x += 0.011f) {
            const float v = mathf::perlinNoise(x, y);
            ASSERT_LT(std::fabs(mathf::perlinNoise(x + h, y) - v), 0.01f) << x << ", " << y;
            ASSERT_LT(std::fabs(mathf::perlinNoise(x, y + h) - v), 0.01f) << x << ", " << y;
        }
    // Edge 0 matters most: truncating instead of flooring would put -0.0001 and 0.0001 into the
    // same cell.
    for (int edge = -3; edge <= 3; ++edge)
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            const float e = static_cast<float>(edge);
            // The two samples lie in neighbouring cells, 2e-4 apart. With a slope below 2 they
            // differ by less than 4e-4, so a larger jump means that the cells disagree about their
            // shared corners.
            EXPECT_NEAR(mathf::perlinNoise(e - 1e-4f, t), mathf::perlinNoise(e + 1e-4f, t), 1e-3f);
            EXPECT_NEAR(mathf::perlinNoise(t, e - 1e-4f), mathf::perlinNoise(t, e + 1e-4f), 1e-3f);
        }
}

TEST(PerlinNoise, IsDeterministicAndRepeatsEvery256Cells) {
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(mathf::perlinNoise(i * 0.731f, i * -0.377f));
    // Exact equality over a second pass shows that earlier calls leave no state behind.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(mathf::perlinNoise(i * 0.731f, i * -0.377f), first[i]);
    // 259.25 and -504.5 are exact in float, so the fraction inside the cell is the same and only
    // the wrapping of the cell index is tested.
    EXPECT_FLOAT_EQ(mathf::perlinNoise(3.25f + 256.0f, 7.5f), mathf::perlinNoise(3.25f, 7.5f));
    EXPECT_FLOAT_EQ(mathf::perlinNoise(3.25f, 7.5f - 512.0f), mathf::perlinNoise(3.25f, 7.5f));
}

TEST(PerlinNoise, HugeAndNonFiniteInputsAreSafe) {
    // Floats this large are integers, i.e. lattice points; nothing may overflow into UB.
    for (float big : {1e9f, -1e9f, 3e38f, -3e38f}) {
        // Only x is a lattice coordinate here; y = 0.25 still adds gradient contributions, so just
        // the range is known. With both coordinates huge the value must be exactly 0.5.
        const float v = mathf::perlinNoise(big, 0.25f);
        EXPECT_GE(v, 0.0f) << big;
        EXPECT_LE(v, 1.0f) << big;
        EXPECT_EQ(mathf::perlinNoise(big, big), 0.5f) << big;
    }
    // Converting NaN or infinity to an integer cell index is undefined in C++, so such input has
    // to yield the neutral 0.5 without that conversion.
    EXPECT_EQ(mathf::perlinNoise(std::nanf(""), 1.0f), 0.5f);
    EXPECT_EQ(mathf::perlinNoise(1.0f, std::numeric_limits<float>::infinity()), 0.5f);
}

}  // namespace
}  // namespace skid
