// The props and horizon of a level map: trees, bushes and rocks on its land, lamps, fences,
// chevrons and barriers along the course, hills and clouds all round, kept off the course, its
// water and whatever already stands there.
#pragma once

#include <cstdint>
#include <vector>

#include "content/levels/course.h"
#include "content/levels/level_parts.h"
#include "content/world/dressing.h"
#include "content/world/horizon.h"

namespace skid::content {

/// How a level is dressed (scene values).
struct LevelDressing {
    /// Woods, bushes and rocks; their square is the land's.
    ScatterRules woods{.seed = 1, .cellM = 20.0f, .forestAbove = 0.58f, .rimForestAbove = 0.5f, .shrubAbove = 0.45f,
                       .loneTreeChance = 0.04f, .rockChance = 0.04f, .treeClearanceM = 6.0f};
    float steepestSlope = 0.6f;    ///< no props where the land rises more than this per metre
    float lampSpacingM = 0.0f;     ///< lamps on the course's left, this far apart; none when 0, m
    float fenceShare = 0.0f;       ///< share of the course's length fenced on its right
    float bendDegrees = 35.0f;     ///< a turn of this over 30 m gets chevrons and barriers outside
    std::vector<LevelWater> waters;  ///< no props in these
    std::vector<Vec3> clearSpots;    ///< nor within `clearSpotM` of these (parking spots, starts)
    float clearSpotM = 9.0f;
    HorizonLook horizon;
};

/// "Dressing" and "Horizon" of a level; returns how many props it placed.
int dressLevel(const CourseLine& line, const LandShape& land, const LevelDressing& dressing);

}  // namespace skid::content
