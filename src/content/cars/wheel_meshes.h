// Tyres and the interchangeable wheel discs the garage offers.
#pragma once

#include "platform/mesh.h"

namespace skid::content {

enum class DiscDesign { Spokes, Lattice, Solid, Twin, Turbine, Tri };
inline constexpr int kDiscDesignCount = 6;

/// How finely a wheel is cut. Traffic, seen from the roadside and beyond, gets fewer sides, flat
/// spokes and no rim walls hidden inside the tyre: the same look for a third of the triangles.
/// A distant tyre is a plain six-sided drum with the disc painted on its outer face.
enum class WheelDetail { Full, Far, Distant };

/// A tyre rolling about the x axis, centred on the origin, with a recess in its outer (+x)
/// face where the disc sits (a distant one has no recess, nor an inner face: the body hides it).
Mesh makeTyreMesh(float radiusM, float widthM, WheelDetail detail = WheelDetail::Full);

/// The disc for a tyre of `tyreRadiusM` and `tyreWidthM`: it faces +x with its face on the
/// origin, reaching back into the tyre's recess. Mirror it (half a turn about y) for left wheels.
Mesh makeDiscMesh(DiscDesign design, float tyreRadiusM, float tyreWidthM, WheelDetail detail = WheelDetail::Full);
/// The design at garage index `index`, wrapping round the list.
DiscDesign discDesignAt(int index);

}  // namespace skid::content
