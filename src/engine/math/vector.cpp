// Vec2 / Vec3 operations (see platform/math.h for the contracts).
#include "platform/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skid {

// ---------------------------------------------------------------- Vec2

float Vec2::angle(Vec2 from, Vec2 to) {
    if (from.magnitude() <= kNearZeroLength || to.magnitude() <= kNearZeroLength) return 0.0f;
    const Vec2 a = from.normalized();
    const Vec2 b = to.normalized();
    // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos(dot) does not.
    const float cross = a.x * b.y - a.y * b.x;
    return std::atan2(std::fabs(cross), dot(a, b)) * kRad2Deg;
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) {
    t = mathf::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// ---------------------------------------------------------------- Vec3

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sqrDist);
    return current + toTarget / dist * maxDelta;
}

float Vec3::angle(Vec3 from, Vec3 to) {
    if (from.magnitude() <= kNearZeroLength || to.magnitude() <= kNearZeroLength) return 0.0f;
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos(dot) does not.
    return std::atan2(cross(a, b).magnitude(), dot(a, b)) * kRad2Deg;
}

float Vec3::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = angle(from, to);
    return dot(axis, cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 Vec3::reflect(Vec3 direction, Vec3 normal) {
    return direction - normal * (2.0f * dot(normal, direction));
}

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
    if (!(maxLength > 0.0f)) return zero();
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqrMag));
}

Vec3 Vec3::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // Game Programming Gems 4, ch. 1.10, on the whole vector: the speed limit clamps the length of
    // the remaining distance, and the overshoot test looks along the direction to the target.
    if (!(dt > 0.0f)) return current;  // no time passed: nothing moves, velocity kept
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    const Vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Never overshoot the real target: once past it, land on it and stop.
    if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

}  // namespace skid
