#include "content/levels/level_dressing.h"

#include <algorithm>
#include <cmath>

#include "content/world/dressing.h"
#include "platform/physics.h"

namespace skid::content {

namespace {

constexpr float kKerbM = 1.0f;
constexpr int kBendSpan = 5;  // samples either side over which a bend's turn is measured

float yawAlong(Vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; }

KeepOut courseKeepOut(const CourseLine& line, const LevelDressing& d) {
    KeepOut out;
    const int legs = line.closed ? line.count() : line.count() - 1;
    // The walls stand just outside the kerbs; props only beyond them.
    for (int i = 0; i < legs; ++i) out.band(line.at(i), line.at(i + 1), line.widthM * 0.5f + kKerbM + 1.5f);
    if (!line.closed) {
        out.circle(line.at(0), line.widthM * 2.0f);
        out.circle(line.at(line.count() - 1), line.widthM * 2.0f);
    }
    for (const LevelWater& w : d.waters) out.rect(w.centre, w.halfXM + 6.0f, w.halfZM + 6.0f);
    for (const Vec3& spot : d.clearSpots) out.circle(spot, d.clearSpotM);
    return out;
}

/// Signed turn over the samples around `i`, degrees: positive to the right.
float turnAt(const CourseLine& line, int i) {
    const Vec3 a = line.direction(i - kBendSpan), b = line.direction(i + kBendSpan);
    const float angle = std::acos(std::clamp(Vec3::dot(a, b), -1.0f, 1.0f)) * kRad2Deg;
    return Vec3::cross(a, b).y > 0.0f ? angle : -angle;
}

/// Barriers and chevrons on the outside of every tight bend, lamps and fences along the rest.
void furnishCourse(PropPlacer& placer, const CourseLine& line, const LevelDressing& d) {
    const PropKit& kit = propKit();
    const float edge = line.widthM * 0.5f + kKerbM;
    const int first = line.closed ? 0 : kBendSpan, last = line.closed ? line.count() : line.count() - kBendSpan;
    for (int i = first; i < last; ++i) {
        const float turn = turnAt(line, i);
        if (std::fabs(turn) < d.bendDegrees) continue;
        // The outside of a right-hand bend is on the left.
        const float outside = turn > 0.0f ? -1.0f : 1.0f;
        const Vec3 dir = line.direction(i), across = line.right(i) * outside;
        for (float s : {-1.5f, 1.6f})
            placer.place(kit.barrier, line.at(i) + dir * s + across * (edge + 2.5f), yawAlong(dir) - 90.0f, 1.0f);
        if (i % 3 == 0) placer.place(kit.chevronSign, line.at(i) + across * (edge + 5.0f), yawAlong(line.direction(i - kBendSpan)), 1.0f);
    }
    const float spacing = d.lampSpacingM;
    float sinceLamp = spacing * 0.5f;
    for (int i = 0; i + 1 < line.count(); ++i) {
        const Vec3 p = line.at(i), right = line.right(i);
        sinceLamp += Vec3::distance(p, line.at(i + 1));
        if (spacing > 0.0f && sinceLamp >= spacing && placer.place(kit.lampPost, p - right * (edge + 2.5f), yawAlong(right), 1.0f))
            sinceLamp = 0.0f;
        if (d.fenceShare > 0.0f && patchNoise(p.x, p.z, 80.0f, 11) > 1.0f - d.fenceShare)
            placer.place(kit.fence, p + right * (edge + 6.0f), yawAlong(line.direction(i)) - 90.0f, 1.0f);
    }
}

}  // namespace

int dressLevel(const CourseLine& line, const LandShape& land, const LevelDressing& d) {
    HorizonLook horizon = d.horizon;
    horizon.clearHalfM = land.sizeM * 0.5f;
    buildHorizon(horizon);

    const KeepOut keepOut = courseKeepOut(line, d);
    // On the land's own surface, which between its grid points is flatter than its shape.
    const auto ground = [&](float x, float z) {
        for (const RaycastHit& hit : Physics::raycastAll({x, 2000.0f, z}, Vec3::down(), 4000.0f))
            if (hit.collider->gameObject().name() == "Ground") return hit.point.y;
        return landHeight(land, line, x, z);
    };
    PropPlacer placer("Dressing", keepOut, ground);
    furnishCourse(placer, line, d);
    ScatterRules woods = d.woods;
    woods.halfM = land.sizeM * 0.5f - 10.0f;
    scatterProps(placer, woods, [&](float x, float z) {
        const float step = 2.0f;
        const float dx = landHeight(land, line, x + step, z) - landHeight(land, line, x - step, z);
        const float dz = landHeight(land, line, x, z + step) - landHeight(land, line, x, z - step);
        return std::max(std::fabs(dx), std::fabs(dz)) / (2.0f * step) <= d.steepestSlope;
    });
    return placer.placed();
}

}  // namespace skid::content
