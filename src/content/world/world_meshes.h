// Procedural pieces of the driving maps: ground, roads, the jump ramp, the drift bowl, water
// and buildings. Every mesh is flat-shaded with vertex colours and lies in its object's frame.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

/// A square of `sizeMeters` on y = 0 in `cells` x `cells` tiles of the colour between `a` and
/// `b`; the renderer's surface grain gives the grass its patches, with no tile edge to show.
Mesh groundMesh(float sizeMeters, int cells, Color a, Color b);

/// Roads lie this far above the ground, and the flat layers beside them (sand, pavement) too.
inline constexpr float kRoadLift = 0.01f;

struct RoadLook {
    Color asphalt;
    Color line;
    Color kerbA, kerbB;        // alternating kerb blocks
    float lineWidthM = 0.3f;   // centre dashes and edge lines
    float edgeInsetM = 0.6f;   // edge lines this far in from the asphalt's edge
    float dashM = 3.0f;        // dash and gap of the centre line
    float kerbWidthM = 0.9f;
    float kerbBlockM = 2.0f;
    Color pavement;
    float pavementM = 0.0f;    // pavement outside the kerbs, none when 0
    float tileM = 120.0f;      // a mesh per tile: the ones out of view are not drawn
};

/// Where another road meets a strip, in metres along it from its start: markings stop there,
/// and so do the kerbs on the sides the other road joins from.
struct RoadGap {
    float fromM = 0.0f, toM = 0.0f;
    bool left = true, right = true;  // seen looking from the strip's start to its end
};

/// A straight stretch of road from `from` to `to` (both at ground level) of `widthM`.
struct RoadStrip {
    Vec3 from, to;
    float widthM = 14.0f;
    std::vector<RoadGap> gaps;
};

/// The asphalt, dashed centre lines, solid edge lines, kerbs and pavements of every strip, lifted a
/// little above y = 0: one mesh per square tile of `look.tileM` the roads cross.
std::vector<Mesh> roadsMeshes(const std::vector<RoadStrip>& strips, const RoadLook& look);
/// A wedge rising along +z from 0 to `heightMeters` over `lengthMeters`.
Mesh rampMesh(float widthMeters, float lengthMeters, float heightMeters, Color top, Color side);
/// Paint on the ramp's slope (bands along both edges and a striped lip at the top) and the steel
/// frame it stands on, drawn over its back and sides, with a hazard band under the lip.
Mesh rampStripesMesh(float widthMeters, float lengthMeters, float heightMeters, Color edge, Color lipA, Color lipB,
                     Color frame);

struct BowlLook {
    Color floor;
    Color bankA, bankB;  ///< the bank's segments in turn
    Color kerbA, kerbB;  ///< the coping along the rim, in blocks
    Color berm;          ///< the grassy outside slope
};

/// A flat disc of `flatRadius` inside a banked ring rising to `rimHeight` at `rimRadius`, a kerbed
/// coping along the rim and a grass slope outside it back down to the ground over `bermM`.
Mesh bowlMesh(float flatRadius, float rimRadius, float rimHeight, float bermM, int segments, const BowlLook& look);
/// Painted rings on the bowl's floor, one per radius, `widthM` wide.
Mesh bowlRingsMesh(const std::vector<float>& radii, float widthM, int segments, Color paint);
/// A water surface of half sizes (halfX, halfZ) on y = 0 in cells of about `cellM`, its shade
/// and normals rippled so the sun's highlight breaks up.
Mesh waterMesh(float halfX, float halfZ, float cellM, Color water);
/// The lake's floor under the water and a sandy beach `shoreM` wide around it, on y = 0.
Mesh lakeBedMesh(float halfX, float halfZ, float shoreM, Color bed, Color sand);
/// A box building of the given size standing on y = 0, with rows of windows, a roof band and
/// a small plant room on top.
Mesh buildingMesh(Vec3 sizeMeters, Color wall, Color roof, Color window);

}  // namespace skid::content
