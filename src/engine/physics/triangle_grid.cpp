#include "engine/physics/triangle_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skid {

namespace {

// About this many cells per triangle, and at most this many cells along an axis.
constexpr double kCellsPerTriangle = 8.0;
constexpr int kMaxCellsPerAxis = 256;
constexpr btScalar kInfinity = std::numeric_limits<btScalar>::infinity();

int cellOf(btScalar at, btScalar lo, btScalar size, int count) {
    return std::clamp(static_cast<int>(std::floor((at - lo) / size)), 0, count - 1);
}

// Whether triangle abc meets the box of half size `half` around `centre` (separating axes: the
// box's, the triangle's normal and the nine edge crosses), so a triangle lands only in the cells
// it really crosses rather than in every cell of its bounding box.
bool triangleMeetsBox(btVector3 a, btVector3 b, btVector3 c, const btVector3& centre, const btVector3& half) {
    a -= centre;
    b -= centre;
    c -= centre;
    auto separates = [&](const btVector3& axis) {
        const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
        const btScalar r = half.x() * std::fabs(axis.x()) + half.y() * std::fabs(axis.y()) + half.z() * std::fabs(axis.z());
        return std::min({pa, pb, pc}) > r || std::max({pa, pb, pc}) < -r;
    };
    const btVector3 edges[3] = {b - a, c - b, a - c};
    if (separates(edges[0].cross(edges[1]))) return false;
    for (const btVector3& e : edges)
        for (int i = 0; i < 3; ++i) {
            btVector3 unit(0, 0, 0);
            unit[i] = 1;
            if (separates(unit.cross(e))) return false;
        }
    return true;
}

}  // namespace

TriangleGrid::TriangleGrid(const btScalar* vertices, const int* indices, int triangleCount) {
    auto vertex = [&](int t, int k) {
        const btScalar* p = &vertices[3 * indices[3 * t + k]];
        return btVector3(p[0], p[1], p[2]);
    };
    lo_.setValue(kInfinity, kInfinity, kInfinity);
    hi_ = -lo_;
    for (int t = 0; t < triangleCount; ++t)
        for (int k = 0; k < 3; ++k) {
            lo_.setMin(vertex(t, k));
            hi_.setMax(vertex(t, k));
        }
    if (triangleCount == 0) lo_ = hi_ = btVector3(0, 0, 0);
    // A little slack, so triangles on the edge are inside and a flat mesh has some depth.
    const btVector3 pad = btVector3(1, 1, 1) * (btScalar(1e-4) * (hi_ - lo_).length() + btScalar(1e-4));
    lo_ -= pad;
    hi_ += pad;

    // Cells about as deep as they are wide over the axes the mesh spreads along.
    const btVector3 extent = hi_ - lo_;
    const btScalar flat = extent.length() * btScalar(1e-3);
    double volume = 1.0;
    int spread = 0;
    for (int i = 0; i < 3; ++i)
        if (extent[i] > flat * 2) {
            volume *= extent[i];
            ++spread;
        }
    const double target = std::max(1.0, kCellsPerTriangle * triangleCount);
    const double side = spread > 0 ? std::pow(volume / target, 1.0 / spread) : 1.0;
    for (int i = 0; i < 3; ++i) {
        cells_[i] = extent[i] > flat * 2 ? std::clamp(static_cast<int>(std::ceil(extent[i] / side)), 1, kMaxCellsPerAxis) : 1;
        cellSize_[i] = extent[i] / static_cast<btScalar>(cells_[i]);
    }

    // Each triangle goes into every cell it crosses: count, then fill. Cells are padded for the
    // slack of the hit test and for rounding, so a hit is always in a cell that lists it.
    const int cellCount = cells_[0] * cells_[1] * cells_[2];
    const btScalar rounding = btScalar(1e-5) * extent.length();
    auto forCells = [&](int t, auto&& visit) {
        const btVector3 p[3] = {vertex(t, 0), vertex(t, 1), vertex(t, 2)};
        btVector3 a = p[0], b = a;
        for (int k = 1; k < 3; ++k) {
            a.setMin(p[k]);
            b.setMax(p[k]);
        }
        const btScalar longest = std::max({(p[1] - p[0]).length(), (p[2] - p[1]).length(), (p[0] - p[2]).length()});
        const btVector3 half = cellSize_ * btScalar(0.5) + btVector3(1, 1, 1) * (rounding + btScalar(2e-4) * longest);
        int from[3], to[3];
        for (int i = 0; i < 3; ++i) {
            from[i] = cellOf(a[i], lo_[i], cellSize_[i], cells_[i]);
            to[i] = cellOf(b[i], lo_[i], cellSize_[i], cells_[i]);
        }
        for (int z = from[2]; z <= to[2]; ++z)
            for (int y = from[1]; y <= to[1]; ++y)
                for (int x = from[0]; x <= to[0]; ++x) {
                    const btVector3 centre = lo_ + btVector3(btScalar(x) + btScalar(0.5), btScalar(y) + btScalar(0.5),
                                                             btScalar(z) + btScalar(0.5)) * cellSize_;
                    if (triangleMeetsBox(p[0], p[1], p[2], centre, half)) visit((z * cells_[1] + y) * cells_[0] + x);
                }
    };
    cellStart_.assign(static_cast<std::size_t>(cellCount) + 1, 0);
    for (int t = 0; t < triangleCount; ++t) forCells(t, [&](int c) { ++cellStart_[static_cast<std::size_t>(c) + 1]; });
    for (int c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
    cellTriangles_.resize(cellStart_.back());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int t = 0; t < triangleCount; ++t)
        forCells(t, [&](int c) { cellTriangles_[fill[static_cast<std::size_t>(c)]++] = static_cast<std::uint32_t>(t); });
    testedIn_.assign(static_cast<std::size_t>(triangleCount), 0);
    planes_.reserve(static_cast<std::size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t) {
        const btVector3 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
        const btVector3 n = (b - a).cross(c - a);
        const btScalar length = n.length();
        planes_.push_back({n, length > 0 ? n / length : btVector3(0, 1, 0), n.dot(a), a,
                           {(a - b).cross(n), (b - c).cross(n), (c - a).cross(n)}});
    }
}

bool TriangleGrid::cast(const btVector3& from, const btVector3& to, btScalar maxFraction, Hit& hit) const {
    if (cellTriangles_.empty()) return false;
    if (++cast_ == 0) {  // wrapped: forget every old mark
        std::fill(testedIn_.begin(), testedIn_.end(), 0);
        cast_ = 1;
    }
    // The part of the segment inside the grid.
    const btVector3 d = to - from;
    btScalar enter = 0, exit = std::min(maxFraction, btScalar(1));
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (from[i] < lo_[i] || from[i] > hi_[i]) return false;
            continue;
        }
        btScalar t0 = (lo_[i] - from[i]) / d[i], t1 = (hi_[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (enter > exit) return false;

    // Cell by cell along the segment; a hit inside the cell being left is the nearest.
    const btVector3 start = from + d * enter;
    int cell[3], step[3];
    btScalar next[3], delta[3];
    for (int i = 0; i < 3; ++i) {
        cell[i] = cellOf(start[i], lo_[i], cellSize_[i], cells_[i]);
        step[i] = d[i] > 0 ? 1 : (d[i] < 0 ? -1 : 0);
        if (step[i] == 0) {
            next[i] = delta[i] = kInfinity;
            continue;
        }
        const btScalar boundary = lo_[i] + cellSize_[i] * static_cast<btScalar>(cell[i] + (step[i] > 0 ? 1 : 0));
        next[i] = (boundary - from[i]) / d[i];
        delta[i] = cellSize_[i] / std::fabs(d[i]);
    }
    Hit best;
    best.fraction = std::min(maxFraction, btScalar(1));
    bool found = false;
    // A short ray mostly stays in its first cell, which lists each triangle once: its triangles
    // are only marked as tested once the ray goes on into another cell.
    int first = (cell[2] * cells_[1] + cell[1]) * cells_[0] + cell[0];
    found |= testCell(first, from, to, best, false);
    for (;;) {
        const int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        const btScalar leave = std::min(next[axis], exit);
        if ((found && best.fraction <= leave) || next[axis] >= exit) break;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= cells_[axis]) break;
        next[axis] += delta[axis];
        if (first >= 0) {
            markCell(first);
            first = -1;
        }
        found |= testCell((cell[2] * cells_[1] + cell[1]) * cells_[0] + cell[0], from, to, best, true);
    }
    if (found) hit = best;
    return found;
}

bool TriangleGrid::testCell(int cell, const btVector3& from, const btVector3& to, Hit& best, bool mark) const {
    bool found = false;
    for (std::uint32_t i = cellStart_[static_cast<std::size_t>(cell)]; i < cellStart_[static_cast<std::size_t>(cell) + 1]; ++i) {
        const std::uint32_t t = cellTriangles_[i];
        if (mark) {
            if (testedIn_[t] == cast_) continue;
            testedIn_[t] = cast_;
        }
        found |= testTriangle(static_cast<int>(t), from, to, best);
    }
    return found;
}

void TriangleGrid::markCell(int cell) const {
    for (std::uint32_t i = cellStart_[static_cast<std::size_t>(cell)]; i < cellStart_[static_cast<std::size_t>(cell) + 1]; ++i)
        testedIn_[cellTriangles_[i]] = cast_;
}

bool TriangleGrid::testTriangle(int t, const btVector3& from, const btVector3& to, Hit& best) const {
    const Plane& plane = planes_[static_cast<std::size_t>(t)];
    const btVector3& n = plane.normal;
    // Signed heights of the ends over the triangle's plane: the segment crosses it between them.
    const btScalar above = n.dot(from) - plane.offset, below = n.dot(to) - plane.offset;
    if (above * below >= 0) return false;
    const btScalar fraction = above / (above - below);
    if (!(fraction < best.fraction)) return false;
    // Inside when the point is on the inner side of all three edges, with a sliver of slack
    // so a ray down a shared edge hits one of its triangles. Measured from the first corner,
    // where (corner k - p) × (corner k+1 - p) · n is the edge's constant plus d · edge.
    const btVector3 d = from.lerp(to, fraction) - plane.corner;
    const btScalar area = n.length2(), slack = btScalar(-1e-4) * area;
    if (d.dot(plane.edges[0]) < slack || area + d.dot(plane.edges[1]) < slack || d.dot(plane.edges[2]) < slack)
        return false;
    best.fraction = fraction;
    best.normal = above > 0 ? plane.unit : -plane.unit;
    best.triangle = t;
    return true;
}

}  // namespace skid
