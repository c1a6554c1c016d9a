// Vectors, quaternions, colours and the scalar helpers the game uses.
// Conventions: x right, y up, z forward (left-handed). Angles in the API are degrees.
// Euler angles are (pitch x, yaw y, roll z), applied roll first, then pitch, then yaw,
// and reported in [0, 360).
#pragma once

#include <cmath>
#include <limits>

namespace skid {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Below this length a vector counts as zero: normalising gives zero (or identity) and angles 0.
inline constexpr float kNearZeroLength = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector, or zero for a (near) zero vector.
    Vec2 normalized() const {
        const float mag = magnitude();
        return mag > kNearZeroLength ? *this / mag : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    /// Unsigned angle in degrees, 0..180.
    static float angle(Vec2 from, Vec2 to);
    static Vec2 lerp(Vec2 a, Vec2 b, float t);
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector, or zero for a (near) zero vector.
    Vec3 normalized() const {
        const float mag = magnitude();
        return mag > kNearZeroLength ? *this / mag : Vec3{};
    }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Component-wise product.
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    /// t clamped to 0..1.
    static Vec3 lerp(Vec3 a, Vec3 b, float t);
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves `current` towards `target` by at most `maxDelta`, never past it.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
    /// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float angle(Vec3 from, Vec3 to);
    /// Angle in degrees, -180..180, positive when turning from `from` to `to` is clockwise seen from
    /// the tip of `axis` (left-handed, the same sense as Quat::angleAxis), i.e. sign of
    /// dot(axis, cross(from, to)).
    static float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static Vec3 project(Vec3 v, Vec3 onNormal) {
        const float sqrMag = onNormal.sqrMagnitude();
        if (!(sqrMag >= std::numeric_limits<float>::min())) return zero();
        return onNormal * (dot(v, onNormal) / sqrMag);
    }
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }
    static Vec3 reflect(Vec3 direction, Vec3 normal);
    static Vec3 clampMagnitude(Vec3 v, float maxLength);
    /// Critically damped spring towards `target` (game-programming-gems form); `velocity` is carried
    /// between calls. smoothTime in seconds, dt the frame time.
    static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                           float maxSpeed = kInfinity);
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    /// Rotation by `degrees` about `axis` (normalised inside), clockwise seen from the tip of the axis
    /// looking back at the origin (left-hand rule): angleAxis(90, up) turns forward into right.
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler degrees: roll z first, then pitch x, then yaw y.
    static Quat euler(float pitchX, float yawY, float rollZ);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation whose forward (z) looks along `forward` and whose up is as close to `up` as possible.
    /// Identity for a zero forward.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Shortest rotation turning direction `from` into `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    /// Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Quat slerp(Quat a, Quat b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
    static Quat lerp(Quat a, Quat b, float t);
    /// Rotates `from` towards `to` by at most `maxDegrees`.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    /// Angle in degrees between two rotations, 0..180.
    static float angle(Quat a, Quat b);
    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Quat inverse() const {
        const float n2 = x * x + y * y + z * z + w * w;
        if (!(n2 > 0.0f)) return identity();
        return {-x / n2, -y / n2, -z / n2, w / n2};
    }
    Quat normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (!(n > 1e-12f)) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    /// Euler degrees (pitch x, yaw y, roll z), each in [0, 360).
    Vec3 eulerAngles() const;

    /// Composition: (a * b) applies b first, then a.
    constexpr Quat operator*(Quat o) const {
        return {
            w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z,
        };
    }
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + w t + u x t with u = (x, y, z), t = 2 (u x v); exact for unit quaternions.
        const Vec3 u{x, y, z};
        const Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

/// Column-major 4x4 matrix (m[column][row]); used for world transforms and rendering.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 translation, Quat rotation, Vec3 scale);
    Mat4 operator*(const Mat4& o) const;
    Vec3 multiplyPoint(Vec3 p) const {
        const float px = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
        const float py = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
        const float pz = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
        const float pw = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // Projective matrices divide by w; affine ones have w == 1. A point at infinity (w == 0)
        // is returned undivided rather than as infinities.
        if (pw != 1.0f && pw != 0.0f) return {px / pw, py / pw, pz / pw};
        return {px, py, pz};
    }
    Vec3 multiplyVector(Vec3 v) const {
        return {
            m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z,
        };
    }
    /// General inverse; identity when the matrix is singular.
    Mat4 inverse() const;
};

/// Linear colour, four floats 0..1 (values outside are kept).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    /// t clamped to 0..1.
    static Color lerp(Color a, Color b, float t);
    /// From 8-bit channels.
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

/// Scalar helpers with the game engine's usual meanings.
namespace mathf {
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
/// t clamped to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `v` lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Shortest signed difference between two angles in degrees, -180..180.
float deltaAngle(float current, float target);
/// Lerp between angles in degrees along the shortest way; t clamped.
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
/// t modulo length, always in [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
/// Smooth Hermite interpolation between from and to, t clamped.
float smoothStep(float from, float to, float t);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kInfinity);
/// True when a and b differ by less than a small relative epsilon.
bool approximately(float a, float b);
/// 1 for v >= 0, else -1.
inline float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
/// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }
/// 2D gradient (Perlin) noise, in 0..1 (about 0.5 at integer lattice points); deterministic.
float perlinNoise(float x, float y);
}  // namespace mathf

}  // namespace skid
