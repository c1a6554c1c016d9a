// Quaternions. Expected values are worked out by hand from the conventions: x right, y up,
// z forward (left-handed); angleAxis(90, up) turns forward into right, angleAxis(90, right) turns
// forward into down, angleAxis(90, forward) turns up into left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math/math_test_helpers.h"
#include "platform/math.h"

namespace skid {
namespace {

using test::angleNear;
using test::isUnit;
using test::kHalfSqrt2;
using test::quatNear;
using test::sameRotation;
using test::vecNear;

const Vec3 kRight = Vec3::right(), kLeft = Vec3::left(), kUp = Vec3::up(), kDown = Vec3::down(),
           kForward = Vec3::forward(), kBack = Vec3::back();

struct RotateCase {
    float degrees;
    Vec3 axis, input, expected;
};

TEST(QuatTest, AngleAxisRotatesAsDocumented) {
    const float h = kHalfSqrt2;
    const RotateCase cases[] = {
        {90, kUp, kForward, kRight},
        {90, kUp, kRight, kBack},
        {-90, kUp, kForward, kLeft},
        {180, kUp, kForward, kBack},
        {270, kUp, kForward, kLeft},
        {90, kRight, kForward, kDown},
        {90, kRight, kUp, kForward},
        {90, kForward, kUp, kLeft},
        {90, kForward, kRight, kUp},
        {45, kUp, kForward, {h, 0, h}},
        {30, kRight, kForward, {0, -0.5f, 0.8660254f}},
        {120, {1, 1, 1}, kRight, kUp},     // cycles x -> y -> z
        {120, {1, 1, 1}, kUp, kForward},
        {90, {0, 2, 0}, kForward, kRight},  // axis is normalised inside
        {90, kUp, kUp, kUp},                // the axis itself does not move
        {0, kUp, {1, 2, 3}, {1, 2, 3}},
        {90, kUp, {2, 5, 3}, {3, 5, -2}},   // x' = z, z' = -x, length kept
    };
    for (const auto& c : cases) {
        const Quat q = Quat::angleAxis(c.degrees, c.axis);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(vecNear(q * c.input, c.expected))
            << "angleAxis(" << c.degrees << ", " << c.axis << ") * " << c.input;
    }
}

TEST(QuatTest, AngleAxisComponentsAndDegenerateAxis) {
    EXPECT_TRUE(quatNear(Quat::angleAxis(90, kUp), {0, kHalfSqrt2, 0, kHalfSqrt2}));
    EXPECT_TRUE(quatNear(Quat::angleAxis(180, kRight), {1, 0, 0, 0}));
    EXPECT_TRUE(quatNear(Quat::angleAxis(60, kForward), {0, 0, 0.5f, 0.8660254f}));
    EXPECT_EQ(Quat::angleAxis(90, Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::identity() * Vec3(1, 2, 3), Vec3(1, 2, 3));
}

TEST(QuatTest, MultiplicationAppliesRightOperandFirst) {
    const Quat yaw = Quat::angleAxis(90, kUp), pitch = Quat::angleAxis(90, kRight);
    // pitch first: forward -> down; then yaw: down stays down.
    EXPECT_TRUE(vecNear((yaw * pitch) * kForward, kDown));
    // yaw first: forward -> right; then pitch: right stays right.
    EXPECT_TRUE(vecNear((pitch * yaw) * kForward, kRight));
    // yaw first: up stays up; then pitch: up -> forward.
    EXPECT_TRUE(vecNear((pitch * yaw) * kUp, kForward));
    // Two quarter turns make a half turn.
    EXPECT_TRUE(sameRotation(yaw * yaw, Quat::angleAxis(180, kUp)));
    EXPECT_TRUE(sameRotation(Quat::identity() * pitch, pitch));
    const Vec3 v{0.3f, -2, 1.5f};
    const Quat a = Quat::euler(10, 20, 30), b = Quat::euler(-40, 50, 60);
    EXPECT_TRUE(vecNear((a * b) * v, a * (b * v)));
}

TEST(QuatTest, EulerRotatesAsDocumented) {
    const RotateCase cases[] = {
        // {pitch, yaw, roll} packed in `axis`.
        {0, {0, 90, 0}, kForward, kRight},
        {0, {0, -90, 0}, kForward, kLeft},
        {0, {90, 0, 0}, kForward, kDown},
        {0, {-90, 0, 0}, kForward, kUp},
        {0, {0, 0, 90}, kUp, kLeft},
        {0, {0, 0, 90}, kRight, kUp},
        {0, {0, 0, 90}, kForward, kForward},
        {0, {0, 180, 0}, kForward, kBack},
        {0, {30, 0, 0}, kForward, {0, -0.5f, 0.8660254f}},
        {0, {90, 90, 0}, kForward, kDown},     // pitch: forward -> down; yaw keeps down
        {0, {90, 90, 0}, kUp, kRight},         // pitch: up -> forward; yaw: forward -> right
        {0, {0, 90, 90}, kUp, kForward},       // roll: up -> left; yaw: left -> forward
        {0, {90, 0, 90}, kRight, kForward},    // roll: right -> up; pitch: up -> forward
        {0, {30, 90, 0}, kForward, {0.8660254f, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::euler(c.axis);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(vecNear(q * c.input, c.expected)) << "euler" << c.axis << " * " << c.input;
        EXPECT_TRUE(vecNear(Quat::euler(c.axis.x, c.axis.y, c.axis.z) * c.input, c.expected));
    }
}

TEST(QuatTest, EulerIsYawTimesPitchTimesRoll) {
    const Vec3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {89, -45, 200}, {0, 0, 0}, {120, 30, -60},
                           {-90, 10, 20}, {45, 45, 45}};
    for (Vec3 e : angles) {
        const Quat expected =
            Quat::angleAxis(e.y, kUp) * Quat::angleAxis(e.x, kRight) * Quat::angleAxis(e.z, kForward);
        EXPECT_TRUE(sameRotation(Quat::euler(e), expected)) << e;
    }
}

struct EulerCase {
    Vec3 in, expected;
};

TEST(QuatTest, EulerAnglesRoundTripTable) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 45, 60}, {330, 45, 60}},
        {{89, 10, 10}, {89, 10, 10}},
        {{-89, 200, 300}, {271, 200, 300}},
        {{45, -90, -45}, {45, 270, 315}},
        {{0, 359, 0}, {0, 359, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, -180, 0}, {0, 180, 0}},
        {{5, 725, -365}, {5, 5, 355}},
        {{60, 0, 0}, {60, 0, 0}},
        {{0, 0, 1}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Vec3 out = Quat::euler(c.in).eulerAngles();
        EXPECT_TRUE(angleNear(out.x, c.expected.x, 2e-3f) && angleNear(out.y, c.expected.y, 2e-3f) &&
                    angleNear(out.z, c.expected.z, 2e-3f))
            << "euler" << c.in << ".eulerAngles() = " << out << ", want " << c.expected;
    }
}

TEST(QuatTest, EulerAnglesOfSimpleRotations) {
    EXPECT_EQ(Quat::identity().eulerAngles(), Vec3(0, 0, 0));
    const Vec3 yaw = Quat::angleAxis(90, kUp).eulerAngles();
    EXPECT_TRUE(vecNear(yaw, {0, 90, 0}, 1e-3f)) << yaw;
    const Vec3 roll = Quat::angleAxis(-90, kForward).eulerAngles();
    EXPECT_TRUE(vecNear(roll, {0, 0, 270}, 1e-3f)) << roll;
    const Vec3 pitchUp = Quat::angleAxis(-45, kRight).eulerAngles();
    EXPECT_TRUE(vecNear(pitchUp, {315, 0, 0}, 1e-3f)) << pitchUp;
    // q and -q are the same rotation and give the same angles.
    const Quat q = Quat::euler(30, 45, 60);
    const Vec3 neg = Quat{-q.x, -q.y, -q.z, -q.w}.eulerAngles();
    EXPECT_TRUE(vecNear(neg, {30, 45, 60}, 2e-3f)) << neg;
}

TEST(QuatTest, EulerAnglesRoundTripOverAGrid) {
    for (float p = -85; p <= 85; p += 17)
        for (float y = -180; y < 540; y += 47)
            for (float r = -360; r < 360; r += 53) {
                const Vec3 out = Quat::euler(p, y, r).eulerAngles();
                for (float a : {out.x, out.y, out.z}) {
                    ASSERT_GE(a, 0.0f);
                    ASSERT_LT(a, 360.0f);
                }
                ASSERT_TRUE(angleNear(out.x, p, 2e-3f) && angleNear(out.y, y, 2e-3f) &&
                            angleNear(out.z, r, 2e-3f))
                    << "(" << p << ", " << y << ", " << r << ") -> " << out;
            }
}

TEST(QuatTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    // At pitch +-90 yaw and roll turn about the same axis; the angles need not match the input,
    // but euler(eulerAngles(q)) must be q again.
    const Vec3 inputs[] = {{90, 30, 40}, {-90, 30, 40}, {90, 0, 0}, {270, 10, 0}, {-90, 0, 77}};
    for (Vec3 in : inputs) {
        const Quat q = Quat::euler(in);
        const Vec3 out = q.eulerAngles();
        EXPECT_TRUE(sameRotation(Quat::euler(out), q, 1e-4f)) << in << " -> " << out;
        EXPECT_TRUE(angleNear(out.x, in.x, 1e-2f)) << in << " -> " << out;
    }
    // By hand: with pitch +90, yaw 30 and roll 40 make a yaw of 30 - 40 = -10.
    const Vec3 out = Quat::euler(90, 30, 40).eulerAngles();
    EXPECT_TRUE(angleNear(out.x, 90, 1e-2f) && angleNear(out.y, 350, 1e-2f) && angleNear(out.z, 0, 1e-2f))
        << out;
}

TEST(QuatTest, EulerAnglesNearGimbalLockKeepTheRotation) {
    // Close to pitch +-90 yaw and roll become ill-conditioned one by one, but the rotation they
    // describe together must survive the round trip: to 1e-4 degrees down to 0.01 degrees from
    // the pole, and within 0.01 degrees in the last 0.006 degrees, where yaw and roll merge.
    for (float p : {89.0f, 89.9f, 89.99f, 89.995f, 89.999f, 89.9999f, -89.0f, -89.9f, -89.99f,
                    -89.995f, -89.999f}) {
        const Quat q = Quat::euler(p, 30, 40);
        const Vec3 out = q.eulerAngles();
        const float tol = std::fabs(p) <= 89.99f ? 1e-4f : 1e-2f;
        EXPECT_LT(Quat::angle(Quat::euler(out), q), tol) << p << " -> " << out;
        EXPECT_TRUE(angleNear(out.x, p, 2e-3f)) << p << " -> " << out;
        if (std::fabs(p) <= 89.9f) {
            EXPECT_TRUE(angleNear(out.y, 30, 0.01f) && angleNear(out.z, 40, 0.01f)) << p << " -> " << out;
        }
    }
}

TEST(QuatTest, LookRotationTable) {
    struct Case {
        Vec3 forward, up;
        Quat expected;
    };
    const Case cases[] = {
        {kForward, kUp, Quat::identity()},
        {kRight, kUp, Quat::angleAxis(90, kUp)},
        {kLeft, kUp, Quat::angleAxis(-90, kUp)},
        {kBack, kUp, Quat::angleAxis(180, kUp)},
        {{1, 0, 1}, kUp, Quat::angleAxis(45, kUp)},
        {{0, -1, 1}, kUp, Quat::angleAxis(45, kRight)},        // looking down 45 degrees
        {{0, 0, 7}, {0, 3, 0}, Quat::identity()},              // lengths do not matter
        {kForward, {0, 1, 1}, Quat::identity()},               // up is made perpendicular
        {kForward, kRight, Quat::angleAxis(-90, kForward)},    // rolled: local up is right
        {kForward, kDown, Quat::angleAxis(180, kForward)},
        {kRight, kForward, Quat::euler(0, 90, 90)},            // z -> right, y -> forward
        {Vec3::zero(), kUp, Quat::identity()},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::lookRotation(c.forward, c.up);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(sameRotation(q, c.expected)) << "lookRotation(" << c.forward << ", " << c.up << ")";
    }
    // The default up is world up.
    EXPECT_TRUE(sameRotation(Quat::lookRotation(kRight), Quat::angleAxis(90, kUp)));
}

TEST(QuatTest, LookRotationAxesProperties) {
    const Vec3 forwards[] = {{1, 2, 3}, {-4, 0.5f, 1}, {0, -1, 0.01f}, {0.3f, 0.3f, -0.9f}, kDown};
    const Vec3 ups[] = {kUp, {1, 1, 0}, {0, 0, -1}, {-0.2f, 0.9f, 0.1f}};
    for (Vec3 f : forwards)
        for (Vec3 u : ups) {
            if (Vec3::cross(f, u).magnitude() < 1e-3f) continue;  // degenerate pairs tested below
            const Quat q = Quat::lookRotation(f, u);
            const Vec3 z = q * kForward, y = q * kUp;
            EXPECT_TRUE(isUnit(q));
            EXPECT_TRUE(vecNear(z, f.normalized(), 1e-5f)) << f << " " << u;
            // y is the part of `up` perpendicular to forward, normalised.
            EXPECT_TRUE(vecNear(y, Vec3::projectOnPlane(u, f).normalized(), 1e-5f)) << f << " " << u;
        }
}

TEST(QuatTest, LookRotationWithDegenerateUpIsStillValid) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {{kUp, kUp},     {kDown, kUp},       {kUp, kDown},     {{0, 5, 0}, {0, 1, 0}},
                          {kRight, kRight}, {kForward, kForward}, {kBack, kForward}, {kRight, Vec3::zero()},
                          {{1, 1, 1}, {2, 2, 2}}};
    for (const auto& c : cases) {
        const Quat q = Quat::lookRotation(c.forward, c.up);
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_TRUE(isUnit(q)) << c.forward << " " << c.up;
        EXPECT_TRUE(vecNear(q * kForward, c.forward.normalized(), 1e-5f)) << c.forward << " " << c.up;
    }
    // Looking straight down with world up is a plain 90 degree pitch (up becomes forward).
    EXPECT_TRUE(sameRotation(Quat::lookRotation(kDown, kUp), Quat::angleAxis(90, kRight)));
    EXPECT_TRUE(sameRotation(Quat::lookRotation(kUp, kUp), Quat::angleAxis(-90, kRight)));
}

TEST(QuatTest, FromToRotationTable) {
    struct Case {
        Vec3 from, to;
        Quat expected;
    };
    const Case cases[] = {
        {kForward, kRight, Quat::angleAxis(90, kUp)},
        {kRight, kUp, Quat::angleAxis(90, kForward)},
        {kForward, kDown, Quat::angleAxis(90, kRight)},
        {kUp, kUp, Quat::identity()},
        {{2, 0, 0}, {5, 0, 0}, Quat::identity()},
        {kForward, {1, 0, 1}, Quat::angleAxis(45, kUp)},
        {Vec3::zero(), kUp, Quat::identity()},
    };
    for (const auto& c : cases) {
        const Quat q = Quat::fromToRotation(c.from, c.to);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(sameRotation(q, c.expected)) << c.from << " -> " << c.to;
    }
    // Opposite directions: some half turn that maps from onto to.
    for (Vec3 v : {kForward, kRight, kUp, Vec3{1, 2, 3}}) {
        const Quat q = Quat::fromToRotation(v, -v);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(vecNear(q * v.normalized(), -v.normalized(), 1e-5f)) << v;
        EXPECT_NEAR(Quat::angle(Quat::identity(), q), 180.0f, 1e-3f);
    }
    const Vec3 from{1, 0, 0}, to{0, 1, 1};
    EXPECT_TRUE(vecNear(Quat::fromToRotation(from, to) * from, to.normalized()));
}

TEST(QuatTest, SlerpAndLerp) {
    const Quat a = Quat::identity(), b = Quat::angleAxis(90, kUp);
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0.5f), Quat::angleAxis(45, kUp)));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0.25f), Quat::angleAxis(22.5f, kUp)));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0.0f), a));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 1.0f), b));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 2.0f), b));    // clamped
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, -1.0f), a));   // clamped
    // Shorter arc: from +10 to -10 degrees passes through 0, not 180.
    EXPECT_TRUE(sameRotation(Quat::slerp(Quat::angleAxis(10, kUp), Quat::angleAxis(350, kUp), 0.5f), a));
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(Quat::slerp(a, negB, 0.5f), Quat::angleAxis(45, kUp)));
    // Nearly equal rotations do not divide by ~0.
    const Quat c = Quat::angleAxis(0.001f, kRight);
    EXPECT_TRUE(sameRotation(Quat::slerp(a, c, 0.5f), Quat::angleAxis(0.0005f, kRight)));

    EXPECT_TRUE(sameRotation(Quat::lerp(a, b, 0.5f), Quat::angleAxis(45, kUp)));  // halfway is exact
    EXPECT_TRUE(sameRotation(Quat::lerp(a, b, 3.0f), b));
    EXPECT_TRUE(sameRotation(Quat::lerp(a, negB, 0.5f), Quat::angleAxis(45, kUp)));
    EXPECT_TRUE(isUnit(Quat::lerp(a, b, 0.3f)));
    const float quarter = Quat::angle(a, Quat::lerp(a, b, 0.25f));
    EXPECT_GT(quarter, 20.0f);
    EXPECT_LT(quarter, 25.0f);
}

TEST(QuatTest, RotateTowards) {
    const Quat a = Quat::identity(), b = Quat::angleAxis(90, kUp);
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(a, b, 30), Quat::angleAxis(30, kUp)));
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(a, b, 100), b));
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(a, b, 90), b));
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(a, b, 0), a));
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(b, b, 5), b));
    // Goes the short way round: from 0 towards 270 degrees (= -90) by 30 gives -30.
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(a, Quat::angleAxis(270, kUp), 30), Quat::angleAxis(-30, kUp)));
}

TEST(QuatTest, AngleTable) {
    struct Case {
        Quat a, b;
        float expected;
    };
    const Quat q = Quat::euler(10, 20, 30);
    const Case cases[] = {
        {Quat::identity(), Quat::angleAxis(90, kUp), 90},
        {Quat::identity(), Quat::angleAxis(270, kUp), 90},
        {Quat::identity(), Quat::angleAxis(180, kRight), 180},
        {Quat::angleAxis(30, kUp), Quat::angleAxis(-30, kUp), 60},
        {Quat::identity(), Quat::angleAxis(0.01f, kForward), 0.01f},
        {q, q, 0},
        {q, Quat{-q.x, -q.y, -q.z, -q.w}, 0},
        {q, q * Quat::angleAxis(45, {1, 2, 3}), 45},
    };
    for (const auto& c : cases) EXPECT_NEAR(Quat::angle(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

TEST(QuatTest, InverseAndNormalized) {
    const Quat q = Quat::angleAxis(90, kUp);
    EXPECT_TRUE(vecNear(q.inverse() * kRight, kForward));
    EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity()));
    const Quat r = Quat::euler(30, 45, 60);
    EXPECT_TRUE(sameRotation(r.inverse() * r, Quat::identity()));
    EXPECT_TRUE(quatNear((Quat{0, 0, 0, 2}).inverse(), {0, 0, 0, 0.5f}));
    EXPECT_TRUE(quatNear((Quat{1, 1, 1, 1}).normalized(), {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Quat{0, 0, 0, 2}).normalized(), Quat::identity());
    EXPECT_EQ((Quat{0, 0, 0, 0}).normalized(), Quat::identity());
    EXPECT_EQ((Quat{0, 0, 0, 0}).inverse(), Quat::identity());
    EXPECT_FLOAT_EQ(Quat::dot(Quat::identity(), Quat{1, 2, 3, 4}), 4.0f);
}

}  // namespace
}  // namespace skid
