// Flat-shaded low-poly meshes assembled face by face.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

class MeshBuilder {
public:
    /// A flat quad a-b-c-d (around its edge, either way); it is wound to face along `outward`.
    /// Its texture coordinates come from a box projection over the finished mesh.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color);
    /// The same with explicit texture coordinates, one per corner.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color, const std::array<Vec2, 4>& uv);
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color);
    /// A box around `centre`; the axes are half edges and need not line up with x, y, z.
    void box(Vec3 centre, Vec3 halfX, Vec3 halfY, Vec3 halfZ, Color color);
    /// A square-section bar from `from` to `to`, `thicknessM` wide, its faces square to the
    /// world axis it runs least along.
    void bar(Vec3 from, Vec3 to, float thicknessM, Color color);
    /// An upright prism of `sides` faces round `base` from height y0 (radius r0) to y1 (radius
    /// r1): a cone when r1 is 0, else capped on top. Faces alternate two shades of `color`.
    void prism(Vec3 base, float y0, float y1, float r0, float r1, int sides, Color color);

    /// The finished mesh; faces without explicit uv are box-projected over its bounds.
    Mesh build(std::string name);

private:
    void face(const Vec3* corners, const Vec2* uv, int count, Vec3 outward, Color color);

    Mesh mesh_;
    std::vector<bool> projected_;  // per vertex: uv still to come from the box projection
};

/// Unit normal of the polygon through the corners, turned to agree with `outward`.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);

}  // namespace skid::content
