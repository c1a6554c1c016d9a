// Quaternion rotations (see platform/math.h for the contracts).
//
// Quaternions are Hamilton quaternions (x, y, z, w) with w the scalar part, and rotate a vector v
// as q v q^-1. With y up and z forward that makes a positive angle about an axis clockwise when
// looking along the axis, as a left-handed engine expects: angleAxis(90, up) turns forward into
// right, and angleAxis(90, right) turns forward into down.
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {

// Puts an angle in degrees into [0, 360).
float wrap360(float degrees) { return mathf::repeat(degrees, 360.0f); }

// Sine and cosine of a half angle in radians. Wheels turn about one axis at a time, so most
// angles asked for are zero: sin(±0) is that same zero and cos(±0) is 1, exactly.
void halfSinCos(float half, float& s, float& c) {
    if (half == 0.0f) {
        s = half;
        c = 1.0f;
        return;
    }
    s = std::sin(half);
    c = std::cos(half);
}

// Rotation matrix with the given columns (the rotated x, y and z axes), which must be orthonormal.
Quat fromBasis(Vec3 x, Vec3 y, Vec3 z) {
    // m<row><col>
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Shepperd's method: divide by the largest of the four candidates for accuracy.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
    float d = Quat::dot(a, b);
    if (d < 0.0f) {  // the shorter arc goes to -b, which is the same rotation
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is tiny, a normalised lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .normalized();
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const float mag = axis.magnitude();
    if (mag <= kNearZeroLength) return identity();
    const Vec3 n = axis / mag;
    float s, c;
    halfSinCos(degrees * kDeg2Rad * 0.5f, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quat Quat::euler(float pitchX, float yawY, float rollZ) {
    // yaw(y) * pitch(x) * roll(z), multiplied out.
    float sx, cx, sy, cy, sz, cz;
    halfSinCos(pitchX * kDeg2Rad * 0.5f, sx, cx);
    halfSinCos(yawY * kDeg2Rad * 0.5f, sy, cy);
    halfSinCos(rollZ * kDeg2Rad * 0.5f, sz, cz);
    return {
        cy * sx * cz + sy * cx * sz,
        sy * cx * cz - cy * sx * sz,
        cy * cx * sz - sy * sx * cz,
        cy * cx * cz + sy * sx * sz,
    };
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const float fwdMag = forward.magnitude();
    if (fwdMag <= kNearZeroLength) return identity();
    const Vec3 z = forward / fwdMag;
    Vec3 x = Vec3::cross(up, z);
    const float xMag = x.magnitude();
    if (xMag <= kNearZeroLength * std::max(1.0f, up.magnitude())) {
        // `up` is zero or parallel to forward: no roll is preferred, so take the shortest turn of
        // the world forward onto `forward`.
        return fromToRotation(Vec3::forward(), z);
    }
    x = x / xMag;
    const Vec3 y = Vec3::cross(z, x);
    return fromBasis(x, y, z);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const float fromMag = from.magnitude();
    const float toMag = to.magnitude();
    if (fromMag <= kNearZeroLength || toMag <= kNearZeroLength) return identity();
    const Vec3 a = from / fromMag;
    const Vec3 b = to / toMag;
    const float d = Vec3::dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: any axis perpendicular to `from` gives a shortest (180 degree) turn.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    // Half-way quaternion: (cross(a, b), 1 + dot(a, b)) normalised.
    const Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float u = 1.0f - t;
    return Quat{u * a.x + t * b.x, u * a.y + t * b.y, u * a.z + t * b.z, u * a.w + t * b.w}
        .normalized();
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    if (maxDegrees >= total) return to.normalized();
    return slerpUnclamped(from, to, maxDegrees / total);
}

float Quat::angle(Quat a, Quat b) {
    // Relative rotation r = a^-1 b; its angle is 2 atan2(|r.xyz|, |r.w|), accurate for small and
    // large angles alike (2 acos(|dot|) loses everything below about 0.03 degrees in float).
    const Quat r = a.inverse() * b;
    const float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(v, std::fabs(r.w)) * kRad2Deg;
}

Vec3 Quat::eulerAngles() const {
    const Quat q = normalized();
    // Entries of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll), m<row><col>:
    //   m02 = sy*cp, m22 = cy*cp, m12 = -sp, m10 = cp*sr, m11 = cp*cr.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    const float sinPitch = -m12;
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);  // >= 0, so pitch is in -90..90
    const float pitch = std::atan2(sinPitch, cosPitch);
    float yaw, roll;
    if (cosPitch > 1e-4f) {
        yaw = std::atan2(m02, m22);
        // Roll is what is left once yaw and pitch are undone. Near pitch +-90 the yaw above is
        // only as good as m02 / cos(pitch); taking roll from the remainder (rather than from
        // atan2(m10, m11)) makes it absorb yaw's error, so the three angles still give back q.
        const float hp = pitch * 0.5f, hy = yaw * 0.5f;
        const float sp = std::sin(hp), cp = std::cos(hp), sy = std::sin(hy), cy = std::cos(hy);
        const Quat yawPitch{cy * sp, sy * cp, -sy * sp, cy * cp};  // yaw(y) * pitch(x)
        const Quat rest = yawPitch.inverse() * q;                  // ideally (0, 0, sin, cos)
        roll = 2.0f * std::atan2(rest.z, rest.w);
    } else {
        // Gimbal lock (pitch within 0.006 degrees of +-90): yaw and roll turn about the same
        // axis and cannot be told apart; put it all in yaw (m00 = cos(yaw -+ roll),
        // m20 = -sin(yaw -+ roll) there).
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

}  // namespace skid
