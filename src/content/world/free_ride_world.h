// The free-ride world's layout: where the roads, the jump, the drift bowl, the lake and the
// spawn points are. Shared by the scene builder, the autopilot and the tests.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

struct FreeRideLayout {
    float groundSizeM = 800.0f;
    int groundCells = 40;
    // The ring road around the middle of the map.
    float loopHalfXM = 150.0f;
    float loopHalfZM = 110.0f;
    float roadWidthM = 14.0f;
    // The jump: a wedge rising towards +z, its foot at `rampFoot`.
    Vec3 rampFoot{0.0f, 0.0f, 40.0f};
    float rampWidthM = 10.0f;
    float rampLengthM = 24.0f;
    float rampHeightM = 5.5f;  // steep enough for a flip and a "BIG JUMP" at 80 km/h
    // The drift bowl: a flat disc inside a banked ring.
    Vec3 bowlCentre{-70.0f, 0.0f, -30.0f};
    float bowlFlatRadiusM = 32.0f;
    float bowlRimRadiusM = 44.0f;
    float bowlRimHeightM = 5.0f;
    float bowlBermM = 14.0f;  ///< outside the rim a grass slope runs back down to the ground over this
    // The lake, with shore points just outside its edge.
    Vec3 lakeCentre{95.0f, 0.0f, -60.0f};
    float lakeHalfXM = 25.0f;
    float lakeHalfZM = 18.0f;
    // Spawn points, indexed by the map area number; each faces along its heading (degrees): the
    // jump park, the building site, the red city, the old town's ring road, the stadium and the
    // harbour (see area_barriers.h).
    std::array<Vec3, 6> spawnPositions{{
        {0.0f, 0.6f, -20.0f},
        {-290.0f, 0.6f, -100.0f},
        {100.0f, 0.6f, 260.0f},
        {0.0f, 0.6f, 110.0f},
        {290.0f, 0.6f, 100.0f},
        {-100.0f, 0.6f, -260.0f},
    }};
    std::array<float, 6> spawnHeadings{{0.0f, 0.0f, 270.0f, 90.0f, 180.0f, 90.0f}};
};

const FreeRideLayout& freeRideLayout();

/// Builds the static world of the free ride (ground, roads, jump, bowl, lake, buildings, light)
/// and returns the spawn points in area order.
std::array<Transform*, 6> buildFreeRideGround(const FreeRideLayout& layout);

}  // namespace skid::content
