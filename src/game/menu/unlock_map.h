// In the free-ride world: takes away the barriers in front of every area the player has bought,
// and shows what comes with the building site's and the stadium's areas.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {

class UnlockMap : public Behaviour {
public:
    /// The barriers that close areas 1 to 5 (area 0 has none).
    std::vector<Handle<GameObject>> map1, map2, map3, map4, map5;
    /// Shown once area 1 (the building site) or area 4 (the stadium) is open.
    Handle<GameObject> buildCityUnlock, stadiumUnlock;
    /// The barrier on the road between areas 1 and 2; gone only when both are open.
    Handle<GameObject> redCity_BuildCityBridge;

    void awake() override;
};

}  // namespace skid
