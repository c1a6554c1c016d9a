// What the drift scorer needs of the map's race and mission controller.
#pragma once

#include "platform/object.h"

namespace skid {

/// Base of the race and mission controller: the drift total it judges the map by.
class DriftScoreHolder : public Behaviour {
public:
    /// Sum of the banked drift points of this map (the coin total in free ride).
    int driftScore = 0;
};

}  // namespace skid
