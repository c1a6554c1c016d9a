// Our cameras are left-handed and look along +z; GL's clip space must see the same picture,
// with clockwise front faces still clockwise on screen (the renderer culls by that).
#include <gtest/gtest.h>

#include "engine/render/gl/camera_matrices.h"
#include "platform/render.h"

namespace skid::gl {
namespace {

// Normalised device coordinates of a world point.
Vec3 ndc(const Mat4& m, Vec3 p) {
    float out[4];
    for (int r = 0; r < 4; ++r) out[r] = m.m[0][r] * p.x + m.m[1][r] * p.y + m.m[2][r] * p.z + m.m[3][r];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST(CameraMatricesTest, PerspectiveMapsTheClipRangeAndFieldOfView) {
    const Mat4 p = perspective(90.0f, 2.0f, 0.5f, 100.0f);
    EXPECT_NEAR(ndc(p, {0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ndc(p, {0, 0, 100.0f}).z, 1.0f, 1e-4f);
    // At 90 degrees the top edge of the view rises one metre per metre ahead; the sides reach
    // twice as far for an aspect of two.
    const Vec3 corner = ndc(p, {20.0f, 10.0f, 10.0f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
}

TEST(CameraMatricesTest, OrthographicSizeIsHalfTheViewHeight) {
    const Mat4 p = orthographic(5.0f, 1.5f, 1.0f, 11.0f);
    const Vec3 corner = ndc(p, {7.5f, -5.0f, 6.0f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-5f);
}

TEST(CameraMatricesTest, TurnedCameraSeesRightAsRightAndKeepsClockwiseFrontFaces) {
    // A camera at (10, 2, 0) turned to look along world -x: world +z is now on its right.
    const Quat turn = Quat::angleAxis(-90.0f, Vec3::up());
    const Mat4 vp = perspective(60.0f, 1.0f, 0.3f, 100.0f) * viewMatrix({10, 2, 0}, turn);
    const Vec3 ahead = ndc(vp, {0, 2, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc(vp, {0, 2, 1}).x, 0.0f);
    EXPECT_GT(ndc(vp, {0, 3, 0}).y, 0.0f);

    // A triangle facing the camera, wound clockwise as we see it: bottom left, top, bottom right.
    const Vec3 a = ndc(vp, {0, 1, -1}), b = ndc(vp, {0, 3, 0}), c = ndc(vp, {0, 1, 1});
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    EXPECT_LT(signedArea, 0.0f);  // negative in x-right, y-up axes: clockwise
}

TEST(CameraMatricesTest, DegenerateClipRangesStayFinite) {
    Camera camera;
    camera.nearClip = 0.0f;
    camera.farClip = 0.0f;
    const Mat4 p = projectionFor(camera, 1.0f);
    for (const auto& column : p.m)
        for (float v : column) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace skid::gl
