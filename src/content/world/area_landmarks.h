// What the areas of the free-ride world show for themselves: the stadium of area 4 with its
// floodlights, and the tower crane over the building site of area 1.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

/// "Stadium": a pitch of `pitchM` (x, z) round `centre`, ringed by stands that stop a car.
GameObject* buildStadium(Vec3 centre, Vec2 pitchM, Transform& parent);
/// "StadiumLights": a floodlight mast at each corner of the stadium.
GameObject* buildStadiumLights(Vec3 centre, Vec2 pitchM, Transform& parent);
/// "BuildCityCrane": a tower crane over the steel frame of a building going up at `base`.
GameObject* buildCrane(Vec3 base, Transform& parent);

}  // namespace skid::content
