/*
 * Builds the matrices that take world points to camera space and then to clip space, with m
 * indexed column first; projectionFor repairs the clip range before choosing the projection.
 */
#include "engine/render/gl/camera_matrices.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"

namespace skid::gl {

Mat4 viewMatrix(Vec3 position, Quat rotation) { return Mat4::trs(position, rotation, Vec3::one()).inverse(); }

Mat4 perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // With clips 1 and 3 this is 2 and the offset -3: depth 1 gives -1 / 1 = -1, depth 3 gives 3 /
    // 3 = 1.
    p.m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    p.m[2][3] = 1.0f;  // w is the distance along +z
    p.m[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.m[3][3] = 0.0f;
    return p;
}

Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    Mat4 p;
    p.m[0][0] = 1.0f / (halfHeight * aspect);
    p.m[1][1] = 1.0f / halfHeight;
    // Depth stays linear here: clips 1 and 3 give scale 1 and offset -2.
    p.m[2][2] = 2.0f / (farClip - nearClip);
    p.m[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    return p;
}

Mat4 projectionFor(const Camera& camera, float aspect) {
    // Degenerate clip ranges would divide by zero; keep at least a millimetre between them.
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip + 1e-3f);
    if (camera.orthographic) return orthographic(camera.orthographicSize, aspect, nearClip, farClip);
    return perspective(camera.fieldOfView, aspect, nearClip, farClip);
}

}  // namespace skid::gl
