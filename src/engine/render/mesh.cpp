/*
 * Bounding boxes, normals and consistency checks for meshes. Boxes are stored as centre and
 * half-size, so growing one goes through its corners and back.
 */
#include "platform/mesh.h"

#include <algorithm>
#include <cmath>

namespace skid {

bool Bounds::contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts as a point at the first vertex; starting at the origin would pull the origin into the
    // box.
    Bounds b{vertices[0], {}};
    for (const Vec3& v : vertices) b.encapsulate(v);
    return b;
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3::zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
        // Clockwise winding in a left-handed frame: (b - a) x (c - a) points out of the front.
        const Vec3 n = Vec3::cross(b - a, c - a);
        // The cross product is summed unnormalised, so larger triangles weigh more in a shared
        // vertex's normal. The indices must be in range, which valid() checks.
        for (int k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
}

bool Mesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    for (std::uint32_t i : triangles)
        if (i >= vertices.size()) return false;
    // An optional array is either absent or has one element per vertex.
    auto perVertex = [&](std::size_t n) { return n == 0 || n == vertices.size(); };
    return perVertex(normals.size()) && perVertex(uv.size()) && perVertex(colors.size());
}

}  // namespace skid
