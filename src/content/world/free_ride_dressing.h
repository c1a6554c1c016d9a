// The props of the free ride: woods and clearings on the open ground, trees, lamps, fences,
// signs and barriers by the roads, kept off the roads, the jump, the bowl, the lake, the spawn
// points, the tutorial's run and the autopilot's lap.
#pragma once

#include <cstdint>

#include "content/world/dressing.h"

namespace skid::content {

struct FreeRideLayout;

/// Where and how thick the free ride is dressed (scene values).
struct FreeRideDressingValues {
    ScatterRules woods{.seed = 17, .halfM = 392.0f, .cellM = 19.0f, .clumpCellM = 70.0f, .forestAbove = 0.63f,
                       .rimForestAbove = 0.45f, .rimM = 70.0f, .shrubAbove = 0.47f, .loneTreeChance = 0.05f,
                       .rockChance = 0.03f, .pineShare = 0.35f, .poplarShare = 0.2f, .treeClearanceM = 2.0f};
    float spawnClearM = 16.0f;
    float rampRunUpM = 40.0f;       ///< clear ground before the jump and after its lip, m
    float featureClearM = 8.0f;     ///< round the bowl, the lake and the buildings, m
    float routeClearM = 14.0f;      ///< either side of the autopilot's way round the jump, m
    float driftGroundM = 45.0f;     ///< round the ground it drifts on after landing, m
    float landingM = 140.0f;        ///< clear ground beyond the jump's lip, where a flat-out jump lands, m
    float lampSpacingM = 34.0f;
    float rowTreeSpacingM = 15.0f;  ///< trees along the avenues, m
    float fenceStretchAbove = 0.55f;
    float barrierRunM = 15.0f;      ///< barriers on the outside of each corner, both ways, m
};

/// "Dressing": the free ride's props; returns how many it placed.
int dressFreeRide(const FreeRideLayout& layout, const FreeRideDressingValues& values = {});

}  // namespace skid::content
