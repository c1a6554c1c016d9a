// The six areas of the free-ride world and the road blocks that close them: the old town inside
// the inner ring with the jump park at its heart, and the four sides of the outer ring beyond
// the avenues (the building site, the red city, the stadium and the harbour). A block stands
// across every road into an area and goes when the area is bought.
#pragma once

#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class UnlockMap;
}  // namespace skid

namespace skid::content {

struct FreeRideLayout;

/// One road block: its centre on the road and the heading of the road it stands across (degrees).
struct BarrierSpot {
    Vec3 position;
    float roadHeadingDegrees = 0.0f;
};

/// Where the blocks stand and how they look (scene values).
struct AreaBarrierValues {
    float widthM = 24.0f;       ///< across the road: the asphalt, both pavements and a shoulder, m
    float heightM = 1.6f;       ///< of the collider, m: taller than a car's bonnet
    float depthM = 1.0f;        ///< of the collider along the road, m
    float stripeM = 0.6f;       ///< red and white blocks of the boards, m
    float postSpacingM = 3.0f;  ///< between the posts that carry the boards, m
    /// Per area 0..5, the blocks that close it; area 0 lies inside the old town and has none.
    std::array<std::vector<BarrierSpot>, 6> areas{{
        {},
        {{{-262, 0, 0}, 90}, {{-290, 0, -228}, 0}},
        {{{0, 0, 232}, 0}, {{258, 0, 260}, 90}},
        {{{0, 0, 218}, 0}, {{0, 0, -218}, 0}, {{248, 0, 0}, 90}, {{-248, 0, 0}, 90}},
        {{{262, 0, 0}, 90}, {{290, 0, 228}, 0}, {{290, 0, -228}, 0}},
        {{{0, 0, -232}, 0}, {{258, 0, -260}, 90}, {{-258, 0, -260}, 90}},
    }};
    /// The one block between the building site (1) and the red city (2), past the north-west
    /// corner; it goes only when both are bought.
    BarrierSpot bridge{{-258, 0, 260}, 90};
    /// What comes with an open building site and an open stadium.
    Vec3 cranePosition{-340, 0, 110};
    Vec3 stadiumCentre{350, 0, 130};
    Vec2 stadiumPitchM{44, 76};
};

/// "AreaBarriers": every road block with its collider, the stadium, and the crane and the
/// stadium's floodlights that show with their areas, under an `UnlockMap` that takes away the
/// blocks of bought areas when the map starts.
UnlockMap* buildAreaBarriers(const AreaBarrierValues& values = {});

}  // namespace skid::content
