// Rays against a static triangle mesh through a uniform grid: a wheel's short ray tests the few
// triangles in the cells it crosses, where Bullet's tree walk over the whole map costs several
// times as much.
#pragma once

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

namespace skid {

class TriangleGrid {
public:
    /// Over `triangleCount` triangles of `indices` into xyz `vertices`, in mesh space; the grid
    /// keeps what it needs of them.
    TriangleGrid(const btScalar* vertices, const int* indices, int triangleCount);

    struct Hit {
        btScalar fraction = 1;  // along from→to
        btVector3 normal{0, 1, 0};  // unit, facing the ray's start
        int triangle = -1;
    };
    /// The nearest crossing of the segment from→to (mesh space) before `maxFraction`.
    bool cast(const btVector3& from, const btVector3& to, btScalar maxFraction, Hit& hit) const;

private:
    /// With `mark`, skips and marks the triangles this cast already tested.
    bool testCell(int cell, const btVector3& from, const btVector3& to, Hit& best, bool mark) const;
    void markCell(int cell) const;
    bool testTriangle(int triangle, const btVector3& from, const btVector3& to, Hit& best) const;

    btVector3 lo_, hi_, cellSize_;
    int cells_[3] = {1, 1, 1};
    std::vector<std::uint32_t> cellStart_;  // triangles of cell i: cellTriangles_[cellStart_[i] .. cellStart_[i + 1])
    std::vector<std::uint32_t> cellTriangles_;
    // Each triangle's plane: its (unnormalised) normal n, the normal's dot with its first corner
    // and the unit normal a hit reports; the first corner and, per edge from corner k to k + 1,
    // (corner k - corner k+1) × n, so the inside test needs no corner looked up.
    struct Plane {
        btVector3 normal, unit;
        btScalar offset;
        btVector3 corner;
        btVector3 edges[3];
    };
    std::vector<Plane> planes_;
    // A triangle in several cells is tested once per cast.
    mutable std::vector<std::uint32_t> testedIn_;
    mutable std::uint32_t cast_ = 0;
};

}  // namespace skid
