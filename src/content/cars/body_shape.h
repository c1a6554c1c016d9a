// Car bodies as a loft: cross-sections from tail to nose, each a six-sided ring
// (underside, flanks up to the belt line, glasshouse up to the top).
#pragma once

#include <vector>

#include "content/cars/car_profile.h"

namespace skid::content {

/// Which faces between a station and the next one are glass.
enum class Glazing { None, Sides, SidesAndTop };

/// One cross-section, in fractions of the car's size: z of the length (-0.5 tail, 0.5 nose),
/// heights of the body height above the underside, widths of half the car's width.
struct BodyStation {
    float z;
    float bottom;
    float belt;
    float top;
    float halfWidthBottom;
    float halfWidthBelt;
    float halfWidthTop;
    Glazing glassToNext;
};

struct BodyShape {
    /// Tail first, z strictly increasing.
    std::vector<BodyStation> stations;
    /// Where the rear wing stands, as a fraction of the length.
    float spoilerZ;
    /// Wing above the body under it, and its depth front to back.
    float spoilerHeightM;
    float spoilerChordM;
    /// Cut arches over the wheels; off where the wheels stand clear of the body.
    bool wheelArches;
};

/// The shape every car of `style` is scaled from.
BodyShape bodyShape(BodyStyle style);

/// Height above the ground of the body's top at `zM` along the car of `size`.
float bodyTopAt(const BodyShape& shape, const BodySize& size, float zM);

}  // namespace skid::content
