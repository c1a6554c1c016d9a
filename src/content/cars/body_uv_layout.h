// Where each side of a car body lands on its 256x256 skin. Each side is a planar projection
// seen from outside, so text painted upright on the skin reads upright on the car.
#pragma once

namespace skid::content {

/// A rectangle of texture space, v from the bottom.
struct UvRect {
    float u0, v0, u1, v1;

    bool contains(float u, float v) const { return u >= u0 && u < u1 && v >= v0 && v < v1; }
};

namespace body_uv {
// Edges on whole texels of the 256-texel skin, so both sides shade texel for texel alike.
inline constexpr float kTexel = 1.0f / 256.0f;
/// Seen from the left: nose on the left.
inline constexpr UvRect kLeftSide{0.0f, 0.0f, 1.0f, 72 * kTexel};
/// Seen from above: nose on the right, the car's left side up. The underside shares it.
inline constexpr UvRect kTop{0.0f, 72 * kTexel, 1.0f, 164 * kTexel};
/// Seen from the right: nose on the right.
inline constexpr UvRect kRightSide{0.0f, 164 * kTexel, 1.0f, 236 * kTexel};
inline constexpr UvRect kFront{0.0f, 236 * kTexel, 0.5f, 1.0f};
inline constexpr UvRect kBack{0.5f, 236 * kTexel, 1.0f, 1.0f};
/// Gap kept inside each rectangle so neighbouring sides do not bleed into each other.
inline constexpr float kInset = 2 * kTexel;
}  // namespace body_uv

}  // namespace skid::content
