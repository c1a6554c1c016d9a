/*
 * Turns a few control points into a centre line of short legs and derives from it the ground
 * heights, the land, the road, the driving surface and the finish line. smoothCourse comes first,
 * since everything else reads the CourseLine it returns. Distance, road height and land height
 * share one nearest-point search, which works in plan and ignores height. Sample lookup wraps or
 * clamps its index, so loops can ask for the neighbour past either end. The mesh functions keep no
 * state between calls, but they must agree on widths and heights, because their surfaces lie on
 * top of each other.
 */
#include "content/levels/course.h"

#include <algorithm>
#include <cmath>

#include "content/meshes/mesh_builder.h"

namespace skid::content {

namespace {
// Paint above the asphalt, far enough for the depth buffer a few hundred metres away.
constexpr float kRoadLift = 0.0f;
constexpr float kPaintLift = 0.015f;
// Under the road and this far beside it the land follows the road.
constexpr float kLevelBesideRoadM = 4.0f;

// The curve is at p1 when t is 0 and at p2 when t is 1; p0 and p3 only bend it. Neighbouring legs
// therefore meet, with the same tangent at the joint.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 flatten(Vec3 v) { return {v.x, 0.0f, v.z}; }

/// The road's height at the point of the line nearest (x, z), and the distance to it.
std::pair<float, float> nearestOnLine(const CourseLine& line, float x, float z) {
    const Vec3 p{x, 0.0f, z};
    // A line without legs leaves these as they are: height 0 at infinite distance, which
    // landHeight turns into plain hills.
    float best = kInfinity, height = 0.0f;
    const int legs = line.closed ? line.count() : line.count() - 1;
    for (int i = 0; i < legs; ++i) {
        const Vec3 a = line.at(i), b = line.at(i + 1);
        const Vec3 ab = flatten(b - a);
        const float length2 = Vec3::dot(ab, ab);
        // Projects the point onto the leg and clamps to its ends. For a leg from (0, 0) to (10, 0)
        // and the point (4, 3), t is 40 / 100 = 0.4 and the distance is 3. A leg of no length in
        // plan uses its start instead of dividing by zero.
        const float t = length2 > 0.0f ? std::clamp(Vec3::dot(p - flatten(a), ab) / length2, 0.0f, 1.0f) : 0.0f;
        const float d = Vec3::distance(p, flatten(a) + ab * t);
        if (d < best) {
            best = d;
            height = mathf::lerp(a.y, b.y, t);
        }
    }
    return {height, best};
}

Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
}  // namespace

Vec3 CourseLine::at(int i) const {
    const int n = count();
    if (n == 0) return Vec3::zero();
    // The second modulo is for negative indices: with 17 points, -1 % 17 is -1, and adding 17
    // gives 16, the last point.
    if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
    return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

Vec3 CourseLine::direction(int i) const {
    // Taken across both neighbours, so the two legs meeting at a sample share one direction there.
    // At the ends of an open line the clamped index makes it one-sided. Neighbours that coincide
    // in plan fall back to forward.
    const Vec3 d = flatten(at(i + 1) - at(i - 1));
    return d.magnitude() > 0.0f ? d.normalized() : Vec3::forward();
}

Vec3 CourseLine::right(int i) const { return Vec3::cross(Vec3::up(), direction(i)); }

// Measured in space, climbs included, unlike the plan distance of distanceToLine. On a circuit the
// closing leg counts too.
float CourseLine::lengthM() const {
    float length = 0.0f;
    const int legs = closed ? count() : count() - 1;
    for (int i = 0; i < legs; ++i) length += Vec3::distance(at(i), at(i + 1));
    return length;
}

CourseLine smoothCourse(const CourseShape& shape) {
    CourseLine line;
    line.closed = shape.closed;
    line.widthM = shape.widthM;
    const int n = static_cast<int>(shape.control.size());
    // Too few points for a curve: the result keeps its width and closed flag but has no samples.
    if (n < 2) return line;
    // Gives the spline its outer neighbours. An open course repeats its end points, so the first
    // leg uses point 0 twice.
    const auto control = [&](int i) {
        if (shape.closed) return shape.control[static_cast<std::size_t>(((i % n) + n) % n)];
        return shape.control[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    // Densely along the spline first, then evenly by arc length.
    std::vector<Vec3> dense;
    // Each leg is cut at t = 0 to 15/16. Its end is left out because it is the next leg's start;
    // an open course adds its last point afterwards.
    const int legs = shape.closed ? n : n - 1;
    for (int i = 0; i < legs; ++i)
        for (int k = 0; k < 16; ++k)
            dense.push_back(catmullRom(control(i - 1), control(i), control(i + 1), control(i + 2), k / 16.0f));
    if (!shape.closed) dense.push_back(control(n - 1));
    line.points.push_back(dense.front());
    float carried = 0.0f;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        carried += Vec3::distance(dense[i - 1], dense[i]);
        // Picks existing dense points and drops the overshoot, so gaps are sampleM or a little
        // more: with 2.5 m steps and sampleM 6, every third point is taken, 7.5 m apart. On a
        // circuit the gap back to the first sample is whatever remains.
        if (carried >= shape.sampleM) {
            line.points.push_back(dense[i]);
            carried = 0.0f;
        }
    }
    // Moves the last sample to the true end of the course instead of adding a short extra leg.
    if (!shape.closed && carried > 0.0f) line.points.back() = dense.back();
    return line;
}

float distanceToLine(const CourseLine& line, float x, float z) { return nearestOnLine(line, x, z).second; }

float roadHeight(const CourseLine& line, float x, float z) { return nearestOnLine(line, x, z).first; }

float landHeight(const LandShape& land, const CourseLine& line, float x, float z) {
    const auto [centre, distance] = nearestOnLine(line, x, z);
    const float road = centre - kLandBelowRoadM;
    const float level = line.widthM * 0.5f + kLevelBesideRoadM;
    if (distance <= level) return road;
    // With a 13 m road and the 18 m shoulder, level is 10.5 m: at 19.5 m t is 0.5 and the land is
    // halfway to the hills, and from 28.5 m it is all hills.
    const float t = std::min(1.0f, (distance - level) / land.shoulderM);
    // Smoothstep, flat at both ends, so no crease shows where the blend begins or finishes.
    const float blend = t * t * (3.0f - 2.0f * t);
    return mathf::lerp(road, land.hills(x, z), blend);
}

Mesh landMesh(const LandShape& land, const CourseLine& line, Color grassA, Color grassB, Color rock) {
    const int n = land.cells;
    const float cell = land.sizeM / static_cast<float>(n), start = -land.sizeM * 0.5f;
    // One height per grid corner, n + 1 each way, shared by the cells around it. Their edges then
    // match exactly, and the costly search along the line runs once per corner.
    std::vector<float> heights(static_cast<std::size_t>((n + 1) * (n + 1)));
    const auto h = [&](int i, int j) -> float& { return heights[static_cast<std::size_t>(i * (n + 1) + j)]; };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) h(i, j) = landHeight(land, line, start + i * cell, start + j * cell);
    MeshBuilder b;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float x0 = start + i * cell, z0 = start + j * cell, x1 = x0 + cell, z1 = z0 + cell;
            const Vec3 a{x0, h(i, j), z0}, bb{x0, h(i, j + 1), z1}, c{x1, h(i + 1, j + 1), z1}, d{x1, h(i + 1, j), z0};
            // The z edge crossed with the x edge points up. The corner c does not affect this
            // slope.
            const Vec3 normal = Vec3::cross(bb - a, d - a).normalized();
            // Steep faces show rock; the rest is grass between the two, a little lighter up high
            // (the renderer's grain gives it its patches).
            const float steep = 1.0f - std::fabs(normal.y);
            const Color grass = Color::lerp(grassA, grassB, 0.5f);
            // steep is 1 minus the cosine of the slope: about 37 degrees gives 0.2 and a 30% mix
            // of rock, and beyond about 49 degrees the face is all rock.
            const Color base = steep > 0.35f ? rock : Color::lerp(grass, rock, steep * 1.5f);
            const float height = (a.y + c.y) * 0.5f;
            b.quad(a, bb, c, d, Vec3::up(), shade(base, 0.92f + std::clamp(height / 400.0f, 0.0f, 0.15f)));
        }
    return b.build("land");
}

Mesh courseRoadMesh(const CourseLine& line, const CourseLook& look) {
    MeshBuilder b;
    const float half = line.widthM * 0.5f;
    const int legs = line.closed ? line.count() : line.count() - 1;
    // Offsets use the sample's own right vector, so one leg's far edge is the next leg's near edge
    // and bends show no gaps.
    const auto across = [&](int i, float offset, float lift) {
        return line.at(i) + line.right(i) * offset + Vec3(0, lift, 0);
    };
    const auto band = [&](int i, float from, float to, float lift, Color c) {
        b.quad(across(i, from, lift), across(i + 1, from, lift), across(i + 1, to, lift), across(i, to, lift), Vec3::up(),
               c);
    };
    for (int i = 0; i < legs; ++i) {
        band(i, -half, half, kRoadLift, look.asphalt);
        const float edge = half - 0.6f, w = look.lineWidthM * 0.5f;
        band(i, -edge - w, -edge + w, kPaintLift, look.line);
        band(i, edge - w, edge + w, kPaintLift, look.line);
        // dashEvery is cut to a whole number and has to be at least 1 to divide by. At 2, legs 0
        // and 1 are painted, 2 and 3 bare.
        if ((i / static_cast<int>(look.dashEvery)) % 2 == 0) band(i, -w, w, kPaintLift, look.line);
        const float outer = half + (look.kerbs ? look.kerbWidthM : 0.0f);
        if (look.kerbs) {
            const Color kerb = i % 2 ? look.kerbA : look.kerbB;
            band(i, -outer, -half, kRoadLift, kerb);
            band(i, half, outer, kRoadLift, kerb);
        }
        const Color skirt{look.asphalt.r * 0.7f, look.asphalt.g * 0.7f, look.asphalt.b * 0.7f, 1.0f};
        for (float side : {-outer, outer}) {
            // 1.4 m down, which ends 0.6 m below the levelled land and covers the step between
            // road and ground.
            const Vec3 drop{0, -kLandBelowRoadM - 0.6f, 0};
            b.quad(across(i, side, 0), across(i + 1, side, 0), across(i + 1, side, 0) + drop, across(i, side, 0) + drop,
                   line.right(i) * side, skirt);
        }
    }
    return b.build("course road");
}

Mesh courseSurfaceMesh(const CourseLine& line, const CourseLook& look) {
    MeshBuilder b;
    // Has to match the outer width in courseRoadMesh, or the drivable band and the visible kerbs
    // would part.
    const float outer = line.widthM * 0.5f + (look.kerbs ? look.kerbWidthM : 0.0f);
    const int legs = line.closed ? line.count() : line.count() - 1;
    for (int i = 0; i < legs; ++i) {
        const Vec3 a = line.at(i), c = line.at(i + 1);
        const Vec3 ra = line.right(i) * outer, rc = line.right(i + 1) * outer;
        b.quad(a - ra, c - rc, c + rc, a + ra, Vec3::up(), look.asphalt);
    }
    return b.build("course surface");
}

Mesh finishLineMesh(const CourseLine& line, int i, float depthM) {
    MeshBuilder b;
    const float half = line.widthM * 0.5f;
    const Vec3 dir = line.direction(i), right = line.right(i);
    // 5 mm above the other paint, so the squares do not flicker against the edge and centre lines
    // they cross.
    const Vec3 origin = line.at(i) + Vec3(0, kPaintLift + 0.005f, 0);
    const int across = 12, deep = 2;
    const float cw = line.widthM / across, cd = depthM / deep;
    for (int a = 0; a < across; ++a)
        for (int d = 0; d < deep; ++d) {
            const Color c = (a + d) % 2 ? Color::fromBytes(20, 20, 22) : Color::fromBytes(245, 245, 245);
            // Centres the band on the sample: a depth of 3 m starts its rows at -1.5 and 0. The
            // band stays level, so a deep one would leave a sloping road.
            const Vec3 p = origin + right * (-half + a * cw) + dir * (d * cd - depthM * 0.5f);
            b.quad(p, p + dir * cd, p + dir * cd + right * cw, p + right * cw, Vec3::up(), c);
        }
    return b.build("finish line");
}

}  // namespace skid::content
