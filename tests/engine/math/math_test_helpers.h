// Shared assertions for the math tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math.h"

namespace skid {

// With a stream operator gtest prints a failed comparison as readable numbers instead of raw
// bytes.
inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// The scalar part w comes last, in the same order as in the brace initialisers of the tests.
inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace test {

// This suits values around 1. At 200 neighbouring floats are already 1.5e-5 apart, so larger
// values need their own tolerance.
inline constexpr float kTol = 1e-5f;
// Sine and cosine of 45 degrees, the half angle in a 90 degree quaternion. It is const because
// std::sqrt is not portably constexpr.
inline const float kHalfSqrt2 = std::sqrt(0.5f);

// Each axis is checked on its own, so an error of tol on all three passes although the distance is
// 1.73 * tol. A NaN makes its comparison false and so ends in the failure branch.
inline ::testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

inline ::testing::AssertionResult vecNear(Vec2 actual, Vec2 expected, float tol = kTol) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

inline ::testing::AssertionResult colorNear(Color actual, Color expected, float tol = kTol) {
    // Alpha counts like the colour channels, so equal RGB with different opacity fails.
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

/// Component-wise closeness, without identifying q and -q.
inline ::testing::AssertionResult quatNear(Quat a, Quat b, float tol = kTol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
        std::fabs(a.w - b.w) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

/// Same rotation: q and -q are the same rotation, so either sign matches.
inline ::testing::AssertionResult sameRotation(Quat a, Quat b, float tol = kTol) {
    // Turns of 350 and -10 degrees about one axis have w = cos(175) and cos(-5), equal but for the
    // sign, so the second try negates all four components.
    if (quatNear(a, b, tol) || quatNear(a, Quat{-b.x, -b.y, -b.z, -b.w}, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " are not the same rotation";
}

inline ::testing::AssertionResult isUnit(Quat q, float tol = kTol) {
    // The length itself is compared, not its square, whose error would be about twice as large.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (std::fabs(n - 1.0f) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << q << " has length " << n;
}

/// Difference of two angles in degrees, folded into [0, 180], independent of the library.
inline float angleGap(float a, float b) {
    // Taking the absolute value first keeps the remainder non-negative; for 350 and 10 it is 340,
    // which the next line folds to 360 - 340 = 20.
    const double d = std::fmod(std::fabs(static_cast<double>(a) - b), 360.0);
    return static_cast<float>(d > 180.0 ? 360.0 - d : d);
}

/// Angles equal modulo 360.
inline ::testing::AssertionResult angleNear(float actual, float expected, float tol = 1e-3f) {
    // A NaN or infinite angle gives a NaN gap, which fails this comparison.
    if (angleGap(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

}  // namespace test
}  // namespace skid
