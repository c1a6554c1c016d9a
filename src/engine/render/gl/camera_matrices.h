// View and projection matrices for our left-handed cameras (x right, y up, looking along +z).
// GL's clip space is left-handed too, so nothing is mirrored and clockwise front faces stay
// clockwise on screen.
#pragma once

#include "platform/math.h"

namespace skid {

class Camera;

namespace gl {

/// World to camera space: the inverse of the camera's pose, ignoring its scale.
Mat4 viewMatrix(Vec3 position, Quat rotation);
/// Maps depth nearClip..farClip to -1..1 and the vertical field of view (degrees) to -1..1.
Mat4 perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
/// `halfHeight` metres above and below the view axis fill the screen.
Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);
/// Projection of `camera` for a target of `aspect` (width over height).
Mat4 projectionFor(const Camera& camera, float aspect);

}  // namespace gl
}  // namespace skid
