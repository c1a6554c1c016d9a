// Geometry checks shared by the car tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/mesh.h"

namespace skid::testing {

/// Volume enclosed by a closed mesh; positive when every face is wound to face outwards.
inline float signedVolume(const Mesh& m) {
    float v = 0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                   c = m.vertices[m.triangles[t + 2]];
        v += Vec3::dot(a, Vec3::cross(b, c)) / 6.0f;
    }
    return v;
}

/// Triangles whose winding (clockwise from the front) disagrees with their vertex normals.
inline int windingMismatches(const Mesh& m) {
    int bad = 0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                   c = m.vertices[m.triangles[t + 2]];
        const Vec3 n = Vec3::cross(b - a, c - a);
        if (Vec3::dot(n, m.normals[m.triangles[t]]) <= 0) ++bad;
    }
    return bad;
}

/// Share of a grid x grid raster of the uv square that some triangle covers.
inline float uvCoverage(const Mesh& m, int grid = 64) {
    std::vector<bool> hit(static_cast<std::size_t>(grid * grid), false);
    auto edge = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec2 a = m.uv[m.triangles[t]], b = m.uv[m.triangles[t + 1]], c = m.uv[m.triangles[t + 2]];
        const int x0 = std::max(0, static_cast<int>(std::min({a.x, b.x, c.x}) * grid));
        const int x1 = std::min(grid - 1, static_cast<int>(std::max({a.x, b.x, c.x}) * grid));
        const int y0 = std::max(0, static_cast<int>(std::min({a.y, b.y, c.y}) * grid));
        const int y1 = std::min(grid - 1, static_cast<int>(std::max({a.y, b.y, c.y}) * grid));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{(x + 0.5f) / grid, (y + 0.5f) / grid};
                const float e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    hit[static_cast<std::size_t>(y * grid + x)] = true;
            }
        }
    }
    return static_cast<float>(std::count(hit.begin(), hit.end(), true)) / static_cast<float>(grid * grid);
}

inline bool uvInUnitSquare(const Mesh& m) {
    return std::all_of(m.uv.begin(), m.uv.end(),
                       [](Vec2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; });
}

}  // namespace skid::testing
