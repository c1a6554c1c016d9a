// The horizon of a map: rings of hills standing one behind the other all round, each further
// one taller and paler towards the fog, and clouds in the sky above.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace skid::content {

struct HillLayer {
    float beyondM = 40.0f;        ///< foot this far outside the map's square, m
    float minHeightM = 20.0f, maxHeightM = 60.0f;
    float depthM = 120.0f;        ///< from the foot to the back of the ridge, m
    float towardsFog = 0.0f;      ///< 0 its own colours .. 1 the fog's
};

struct HorizonLook {
    float clearHalfM = 400.0f;    ///< the hills stand outside the square of this half size, m
    float baseY = -6.0f;          ///< feet sunk below the ground, so no sky shows under them, m
    std::vector<HillLayer> layers{{40.0f, 18.0f, 55.0f, 110.0f, 0.0f},
                                  {170.0f, 45.0f, 110.0f, 160.0f, 0.2f},
                                  {340.0f, 90.0f, 170.0f, 220.0f, 0.4f}};
    int segments = 144;           ///< pieces round each ring
    int segmentsPerArc = 18;      ///< a mesh each, which the renderer leaves out when out of view
    Color grass = Color::fromBytes(82, 124, 74), rock = Color::fromBytes(120, 124, 116), fog = Color::fromBytes(190, 214, 236);
    std::uint32_t seed = 1;
    int cloudCount = 26;
    float cloudMinY = 140.0f, cloudMaxY = 260.0f;
    float cloudMinRadiusM = 150.0f, cloudMaxRadiusM = 850.0f;
};

/// "Horizon": the hill rings and the clouds, drawn only (cars never reach them).
void buildHorizon(const HorizonLook& look);

}  // namespace skid::content
