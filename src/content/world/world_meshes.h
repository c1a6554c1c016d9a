// Procedural pieces of the driving maps: ground, roads, the jump ramp, the drift bowl, water
// and buildings. Every mesh is flat-shaded with vertex colours and lies in its object's frame.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"

namespace skid::content {

/// A square of `sizeMeters` on y = 0 in `cells` x `cells` tiles of two alternating colours.
Mesh groundMesh(float sizeMeters, int cells, Color a, Color b);
/// A rectangular ring road of `widthMeters` around the rectangle of half sizes (halfX, halfZ),
/// lifted a little above y = 0, with a dashed centre line.
Mesh roadLoopMesh(float halfX, float halfZ, float widthMeters, Color asphalt, Color line);
/// A straight road strip along z from -halfLength to +halfLength.
Mesh roadStripMesh(float halfLength, float widthMeters, Color asphalt, Color line);
/// A wedge rising along +z from 0 to `heightMeters` over `lengthMeters`.
Mesh rampMesh(float widthMeters, float lengthMeters, float heightMeters, Color top, Color side);
/// A flat disc of `flatRadius` inside a banked ring rising to `rimHeight` at `rimRadius`.
Mesh bowlMesh(float flatRadius, float rimRadius, float rimHeight, int segments, Color floor, Color bank);
/// A flat water surface of half sizes (halfX, halfZ) on y = 0.
Mesh waterMesh(float halfX, float halfZ, Color water);
/// A box building of the given size standing on y = 0, with a darker roof band.
Mesh buildingMesh(Vec3 sizeMeters, Color wall, Color roof);

}  // namespace skid::content
