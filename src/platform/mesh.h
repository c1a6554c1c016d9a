// Triangle meshes: the shape data shared by rendering, mesh colliders and the paint tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace skid {

/// Axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const;
    /// Grows the box to include `p`.
    void encapsulate(Vec3 p);
};

/// Vertices in the object's local space; `triangles` holds three vertex indices per triangle,
/// wound clockwise seen from the front (left-handed). `uv` and `colors` are empty or one per vertex.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    /// Bumped by code that changes the data of a mesh already drawn (skid marks grow every frame),
    /// so the renderer uploads it again; a mesh built once keeps 0.
    std::uint64_t revision = 0;

    std::size_t triangleCount() const { return triangles.size() / 3; }
    /// Box around all vertices (zero box for an empty mesh).
    Bounds bounds() const;
    /// Smooth normals from the triangles, replacing `normals`.
    void recalculateNormals();
    /// Every index in range, triangles in threes, uv/colors/normals empty or one per vertex.
    bool valid() const;
};

}  // namespace skid
