// Mat4: column-major m[column][row], trs = T * R * S. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math_test_helpers.h"
#include "platform/math.h"

namespace skid {
namespace {

using test::vecNear;

// Builds a matrix from rows as written on paper.
Mat4 fromRows(const float (&r)[4][4]) {
    Mat4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out.m[col][row] = r[row][col];
    return out;
}

::testing::AssertionResult matNear(const Mat4& a, const Mat4& b, float tol = 1e-5f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!(std::fabs(a.m[c][r] - b.m[c][r]) <= tol))
                return ::testing::AssertionFailure()
                       << "m[" << c << "][" << r << "] = " << a.m[c][r] << ", want " << b.m[c][r];
    return ::testing::AssertionSuccess();
}

TEST(Mat4Test, IdentityAndLayout) {
    const Mat4 id = Mat4::identity();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(id.m[c][r], c == r ? 1.0f : 0.0f);
    EXPECT_EQ(id.multiplyPoint({1, 2, 3}), Vec3(1, 2, 3));

    // Translation lives in column 3.
    const Mat4 t = Mat4::trs({1, 2, 3}, Quat::identity(), Vec3::one());
    EXPECT_EQ(t.m[3][0], 1.0f);
    EXPECT_EQ(t.m[3][1], 2.0f);
    EXPECT_EQ(t.m[3][2], 3.0f);
    EXPECT_EQ(t.m[3][3], 1.0f);
    EXPECT_EQ(t.m[0][3], 0.0f);

    // Column c is the image of basis axis c: yaw 90 sends x to back and z to right.
    const Mat4 r = Mat4::trs(Vec3::zero(), Quat::angleAxis(90, Vec3::up()), Vec3::one());
    EXPECT_TRUE(vecNear({r.m[0][0], r.m[0][1], r.m[0][2]}, Vec3::back()));
    EXPECT_TRUE(vecNear({r.m[1][0], r.m[1][1], r.m[1][2]}, Vec3::up()));
    EXPECT_TRUE(vecNear({r.m[2][0], r.m[2][1], r.m[2][2]}, Vec3::right()));
}

TEST(Mat4Test, TrsAppliesScaleThenRotationThenTranslation) {
    struct Case {
        Vec3 t;
        Quat r;
        Vec3 s, point, expectedPoint, expectedVector;
    };
    const Case cases[] = {
        {{1, 2, 3}, Quat::identity(), {1, 1, 1}, {1, 1, 1}, {2, 3, 4}, {1, 1, 1}},
        {{0, 0, 0}, Quat::angleAxis(90, Vec3::up()), {1, 1, 1}, Vec3::forward(), Vec3::right(), Vec3::right()},
        // S: (0,0,2); R: (2,0,0); T: (12,0,0). (S*R*T would give something else.)
        {{10, 0, 0}, Quat::angleAxis(90, Vec3::up()), {2, 2, 2}, Vec3::forward(), {12, 0, 0}, {2, 0, 0}},
        // Non-uniform: S: (2,3,0); R (pitch 90, y -> z): (2,0,3); T: (2,0,4).
        {{0, 0, 1}, Quat::angleAxis(90, Vec3::right()), {2, 3, 4}, {1, 1, 0}, {2, 0, 4}, {2, 0, 3}},
        {{5, 5, 5}, Quat::identity(), {0, 0, 0}, {7, 8, 9}, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Mat4 m = Mat4::trs(c.t, c.r, c.s);
        EXPECT_TRUE(vecNear(m.multiplyPoint(c.point), c.expectedPoint)) << c.point;
        EXPECT_TRUE(vecNear(m.multiplyVector(c.point), c.expectedVector)) << c.point;
    }
}

TEST(Mat4Test, ProductByHand) {
    const Mat4 t = Mat4::trs({1, 2, 3}, Quat::identity(), Vec3::one());
    const Mat4 s = Mat4::trs(Vec3::zero(), Quat::identity(), {2, 3, 4});
    // T * S: scale, then translate.
    EXPECT_TRUE(matNear(t * s, fromRows({{2, 0, 0, 1}, {0, 3, 0, 2}, {0, 0, 4, 3}, {0, 0, 0, 1}})));
    // S * T: the translation is scaled too.
    EXPECT_TRUE(matNear(s * t, fromRows({{2, 0, 0, 2}, {0, 3, 0, 6}, {0, 0, 4, 12}, {0, 0, 0, 1}})));
    const Mat4 a = fromRows({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    const Mat4 b = fromRows({{1, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    EXPECT_TRUE(matNear(a * b, fromRows({{7, 2, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})));
    EXPECT_TRUE(matNear(b * a, fromRows({{1, 2, 0, 0}, {3, 7, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})));
}

TEST(Mat4Test, TrsEqualsProductOfItsParts) {
    const Vec3 t{4, -5, 6}, s{2, 0.5f, 3};
    const Quat r = Quat::euler(30, 45, 60);
    const Mat4 composed = Mat4::trs(t, Quat::identity(), Vec3::one()) *
                          Mat4::trs(Vec3::zero(), r, Vec3::one()) *
                          Mat4::trs(Vec3::zero(), Quat::identity(), s);
    EXPECT_TRUE(matNear(Mat4::trs(t, r, s), composed));
    const Vec3 p{0.5f, -1, 2};
    EXPECT_TRUE(vecNear(Mat4::trs(t, r, s).multiplyPoint(p), t + r * Vec3::scale(s, p)));
    const Mat4 m2 = Mat4::trs({1, 1, 1}, Quat::angleAxis(33, {1, 0, 1}), {1, 2, 1});
    EXPECT_TRUE(vecNear((m2 * composed).multiplyPoint(p), m2.multiplyPoint(composed.multiplyPoint(p)), 1e-4f));
}

TEST(Mat4Test, InverseByHand) {
    // Scale (2,4,8) then translate (1,2,3): inverse scales by (1/2,1/4,1/8) after translating back.
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::identity(), {2, 4, 8});
    EXPECT_TRUE(matNear(m.inverse(), fromRows({{0.5f, 0, 0, -0.5f},
                                               {0, 0.25f, 0, -0.5f},
                                               {0, 0, 0.125f, -0.375f},
                                               {0, 0, 0, 1}})));
    // Not affine (bottom row is not 0 0 0 1): the x/w block [[2, 1], [1, 1]] inverts to
    // [[1, -1], [-1, 2]].
    const Mat4 g = fromRows({{2, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}});
    EXPECT_TRUE(matNear(g.inverse(), fromRows({{1, 0, 0, -1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, 0, 0, 2}})));
    // Dense, not affine, determinant 1 (it is L * U with unit triangular integer factors
    // L = [1 0 0 0; 2 1 0 0; -1 3 1 0; 1 -2 2 1], U = [1 1 0 2; 0 1 -1 0; 0 0 1 1; 0 0 0 1]),
    // so the inverse U^-1 * L^-1 is an integer matrix; every step is exact in float.
    const Mat4 dense = fromRows({{1, 1, 0, 2}, {2, 3, -1, 4}, {-1, 2, -2, -1}, {1, -1, 4, 5}});
    const Mat4 denseInverse =
        fromRows({{15, -6, 1, -1}, {24, -10, 3, -1}, {26, -11, 3, -1}, {-19, 8, -2, 1}});
    EXPECT_TRUE(matNear(dense * denseInverse, Mat4::identity(), 0));  // the expectation itself
    EXPECT_TRUE(matNear(dense.inverse(), denseInverse, 0));
    EXPECT_TRUE(matNear(denseInverse.inverse(), dense, 0));
    // A yaw of 90 inverts to a yaw of -90.
    const Mat4 yaw = Mat4::trs(Vec3::zero(), Quat::angleAxis(90, Vec3::up()), Vec3::one());
    EXPECT_TRUE(matNear(yaw.inverse(), Mat4::trs(Vec3::zero(), Quat::angleAxis(-90, Vec3::up()), Vec3::one())));
}

TEST(Mat4Test, InverseTimesMatrixIsIdentity) {
    struct Case {
        Vec3 t;
        Quat r;
        Vec3 s;
    };
    const Case cases[] = {
        {{0, 0, 0}, Quat::identity(), {1, 1, 1}},
        {{1, 2, 3}, Quat::euler(30, 45, 60), {1, 1, 1}},
        {{-4, 0.5f, 9}, Quat::euler(-80, 200, 10), {2, 0.5f, 3}},
        {{0, 0, 0}, Quat::angleAxis(33, {1, 2, 3}), {-1, 1, 1}},         // mirrored
        {{1e5f, -2e5f, 3e4f}, Quat::euler(10, 20, 30), {1, 1, 1}},       // far from the origin
        {{0.1f, 0.2f, 0.3f}, Quat::euler(5, 6, 7), {1e-3f, 1e-3f, 1e-3f}},  // tiny
        {{0, 0, 0}, Quat::euler(45, 0, 0), {1e3f, 1e-2f, 1}},
    };
    for (const auto& c : cases) {
        const Mat4 m = Mat4::trs(c.t, c.r, c.s);
        const Mat4 inv = m.inverse();
        // Far from the origin a float only resolves a few ulps of the translation (0.0156 at 2e5).
        const float tol = 1e-4f + 3e-7f * c.t.magnitude();
        EXPECT_TRUE(matNear(inv * m, Mat4::identity(), tol)) << c.t << " " << c.s;
        EXPECT_TRUE(matNear(m * inv, Mat4::identity(), tol)) << c.t << " " << c.s;
        const Vec3 p{3, -1, 2};
        EXPECT_TRUE(vecNear(inv.multiplyPoint(m.multiplyPoint(p)), p, tol)) << c.t << " " << c.s;
    }
}

TEST(Mat4Test, InverseOfAProjection) {
    // Perspective: near 0.1, far 100, 90 degree fov, aspect 1 (OpenGL style, looking down -z).
    const float n = 0.1f, f = 100.0f;
    const Mat4 p = fromRows({{1, 0, 0, 0},
                             {0, 1, 0, 0},
                             {0, 0, -(f + n) / (f - n), -2 * f * n / (f - n)},
                             {0, 0, -1, 0}});
    EXPECT_TRUE(matNear(p.inverse() * p, Mat4::identity(), 1e-4f));
    // The near plane's centre maps to depth -1 after the divide by w, and back again.
    const Vec3 ndc = p.multiplyPoint({0, 0, -n});
    EXPECT_TRUE(vecNear(ndc, {0, 0, -1}, 1e-4f)) << ndc;
    EXPECT_TRUE(vecNear(p.inverse().multiplyPoint(ndc), {0, 0, -n}, 1e-4f));
    // A point at (1, 1, -2) maps to (0.5, 0.5, ...) after the divide by w = 2.
    const Vec3 q = p.multiplyPoint({1, 1, -2});
    EXPECT_NEAR(q.x, 0.5f, 1e-6f);
    EXPECT_NEAR(q.y, 0.5f, 1e-6f);
}

TEST(Mat4Test, SingularInverseIsIdentity) {
    const Mat4 flat = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {0, 1, 1});
    EXPECT_TRUE(matNear(flat.inverse(), Mat4::identity(), 0));
    Mat4 zero;
    for (auto& col : zero.m)
        for (float& v : col) v = 0;
    EXPECT_TRUE(matNear(zero.inverse(), Mat4::identity(), 0));
    // Rows 2 and 3 equal: not affine, and singular.
    const Mat4 dup = fromRows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}});
    EXPECT_TRUE(matNear(dup.inverse(), Mat4::identity(), 0));
    // Columns (0.1,0.2,0.3), (0.4,0.5,0.6), (0.7,0.8,0.9): the third is 2 * second - first, but in
    // float the determinant comes out as about 5.6e-9 instead of 0. Still singular.
    const Mat4 dependent = fromRows({{0.1f, 0.4f, 0.7f, 0}, {0.2f, 0.5f, 0.8f, 0}, {0.3f, 0.6f, 0.9f, 0}, {0, 0, 0, 1}});
    EXPECT_TRUE(matNear(dependent.inverse(), Mat4::identity(), 0));
    // The same with a non-affine bottom row (the determinant is unchanged).
    const Mat4 dependentGeneral =
        fromRows({{0.1f, 0.4f, 0.7f, 0}, {0.2f, 0.5f, 0.8f, 0}, {0.3f, 0.6f, 0.9f, 0}, {0.5f, 0, 0, 1}});
    EXPECT_TRUE(matNear(dependentGeneral.inverse(), Mat4::identity(), 0));
}

TEST(Mat4Test, MultiplyPointDividesByW) {
    // w = z: (2, 4, 2) -> (1, 2, 1).
    const Mat4 p = fromRows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}});
    EXPECT_TRUE(vecNear(p.multiplyPoint({2, 4, 2}), {1, 2, 1}));
    // w == 0 (a point at infinity): returned undivided instead of infinities.
    EXPECT_TRUE(vecNear(p.multiplyPoint({2, 4, 0}), {2, 4, 0}));
    EXPECT_TRUE(vecNear(p.multiplyVector({2, 4, 2}), {2, 4, 2}));
}

}  // namespace
}  // namespace skid
