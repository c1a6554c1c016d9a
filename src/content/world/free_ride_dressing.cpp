#include "content/world/free_ride_dressing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/autopilot_route.h"
#include "content/world/dressing.h"
#include "content/world/free_ride_world.h"
#include "content/world/road_network.h"
#include "content/world/tutorial_set.h"
#include "content/world/world_meshes.h"

namespace skid::content {

namespace {

constexpr float kKerbM = 0.9f;  // the road meshes' kerb, outside the asphalt

float yawAlong(Vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; }

/// A road strip's frame: start, unit direction, unit right and length.
struct Frame {
    Vec3 from, dir, right;
    float length;
    explicit Frame(const RoadStrip& s)
        : from(s.from), dir((s.to - s.from).normalized()), right(Vec3::cross(Vec3::up(), dir)), length(Vec3::distance(s.from, s.to)) {}
    Vec3 at(float along, float across) const { return from + dir * along + right * across; }
};

bool inGap(const RoadStrip& strip, float along, float marginM) {
    return std::any_of(strip.gaps.begin(), strip.gaps.end(),
                       [&](const RoadGap& g) { return along > g.fromM - marginM && along < g.toM + marginM; });
}

KeepOut freeRideKeepOut(const FreeRideLayout& l, const std::vector<RoadStrip>& strips, float pavementM,
                        const FreeRideDressingValues& v) {
    KeepOut out;
    for (const RoadStrip& s : strips) out.band(s.from, s.to, s.widthM * 0.5f + kKerbM + pavementM + 0.2f);
    const Vec3 rampMiddle = l.rampFoot + Vec3(0, 0, l.rampLengthM * 0.5f);
    out.rect(rampMiddle, l.rampWidthM * 0.5f + v.featureClearM, l.rampLengthM * 0.5f + v.rampRunUpM);
    out.circle(l.bowlCentre, l.bowlRimRadiusM + l.bowlBermM + v.featureClearM);
    out.rect(l.lakeCentre, l.lakeHalfXM + v.featureClearM, l.lakeHalfZM + v.featureClearM);
    for (const Vec3& spawn : l.spawnPositions) out.circle(spawn, v.spawnClearM);
    // The way the autopilot laps the jump: drifts on the landing ground, back to the run-up.
    const AutopilotRoute lap = autopilotRoute();
    out.circle(lap.driftArea, v.driftGroundM);
    const float lip = l.rampFoot.z + l.rampLengthM;
    out.rect({l.rampFoot.x, 0, lip + v.landingM * 0.5f}, v.driftGroundM, v.landingM * 0.5f);
    Vec3 from = lap.driftArea;
    for (const Vec3& to : lap.runUp) {
        out.band(from, to, v.routeClearM);
        out.circle(to, v.routeClearM);
        from = to;
    }
    const TutorialSetValues tutorial;
    const float run = tutorial.rampFootM + tutorial.rampLengthM + tutorial.landingAfterLipM + tutorial.landingLengthM;
    out.rect(tutorial.startPosition + Vec3(0, 0, run * 0.5f), tutorial.triggerWidthM, run * 0.5f + v.spawnClearM);
    return out;
}

/// Lamps along the inner roads, rows of trees along the avenues, fences outside the outer ring.
void furnishRoads(PropPlacer& placer, const PropKit& kit, const std::vector<RoadStrip>& strips, float pavementM,
                  const FreeRideDressingValues& v) {
    // freeRideRoadStrips: the inner ring's four sides, its two straights, four avenues, the outer ring.
    for (std::size_t n = 0; n < strips.size(); ++n) {
        const RoadStrip& strip = strips[n];
        const Frame f(strip);
        const bool innerRing = n < 4, avenue = n >= 6 && n < 10, outerRing = n >= 10;
        const float edge = strip.widthM * 0.5f + kKerbM + pavementM;
        if (innerRing || avenue || outerRing) {
            int k = 0;
            for (float s = v.lampSpacingM * 0.5f; s < f.length; s += v.lampSpacingM, ++k) {
                // The rings are lit from their inside (left), the avenues from both sides in turn.
                const float side = avenue ? (k % 2 ? 1.0f : -1.0f) : -1.0f;
                if (inGap(strip, s, 6.0f)) continue;
                placer.place(kit.lampPost, f.at(s, side * (edge + 1.0f)), yawAlong(f.right * -side), 1.0f);
            }
        }
        if (avenue)
            for (float s = v.rowTreeSpacingM; s < f.length; s += v.rowTreeSpacingM)
                for (float side : {-1.0f, 1.0f})
                    placer.place(kit.poplars[0], f.at(s, side * (edge + 4.0f)), s * 37.0f, 1.0f, 0.5f);
        if (outerRing) {
            const float panel = kFencePanelM;
            for (float s = panel * 0.5f; s < f.length; s += panel) {
                const Vec3 at = f.at(s, edge + 2.0f);
                if (inGap(strip, s, 2.0f) || patchNoise(at.x, at.z, 60.0f, 9) < v.fenceStretchAbove) continue;
                placer.place(kit.fence, at, yawAlong(f.dir) - 90.0f, 1.0f);
            }
        }
        if (avenue) {
            // A sign for the traffic leaving the inner ring.
            placer.place(kit.directionSign, f.at(30.0f, edge + 1.2f), yawAlong(f.dir), 1.0f);
        }
    }
}

/// Barriers round the outside of every ring corner, and chevrons facing the traffic into it.
void guardCorners(PropPlacer& placer, const PropKit& kit, Vec2 half, float widthM, float pavementM,
                  const FreeRideDressingValues& v) {
    const float out = widthM * 0.5f + kKerbM + pavementM + 0.8f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            for (float s = 1.5f; s < v.barrierRunM; s += 3.1f) {
                placer.place(kit.barrier, {sx * (half.x + out - s), 0, sz * (half.y + out)}, 0.0f, 1.0f);
                placer.place(kit.barrier, {sx * (half.x + out), 0, sz * (half.y + out - s)}, 90.0f, 1.0f);
            }
            // Drivers heading into the corner along x see one sign, those along z the other.
            placer.place(kit.chevronSign, {sx * (half.x + out + 1.5f), 0, sz * (half.y - 4.0f)}, sx > 0 ? 90.0f : -90.0f, 1.0f);
            placer.place(kit.chevronSign, {sx * (half.x - 4.0f), 0, sz * (half.y + out + 1.5f)}, sz > 0 ? 0.0f : 180.0f, 1.0f);
        }
}

}  // namespace

int dressFreeRide(const FreeRideLayout& layout, const FreeRideDressingValues& values) {
    const RoadNetworkValues roads;
    const std::vector<RoadStrip> strips = freeRideRoadStrips(layout, roads);
    const KeepOut keepOut = freeRideKeepOut(layout, strips, roads.pavementM, values);
    const PropKit& kit = propKit();
    PropPlacer placer("Dressing", keepOut, [](float, float) { return 0.0f; });
    guardCorners(placer, kit, {layout.loopHalfXM, layout.loopHalfZM}, layout.roadWidthM, roads.pavementM, values);
    guardCorners(placer, kit, {roads.outerHalfXM, roads.outerHalfZM}, layout.roadWidthM, roads.pavementM, values);
    furnishRoads(placer, kit, strips, roads.pavementM, values);
    scatterProps(placer, values.woods, [](float, float) { return true; });
    return placer.placed();
}

}  // namespace skid::content
