// Small road maps and a world with a ground and a traffic manager on them.
#pragma once

#include <vector>

#include "platform/lane_traffic.h"
#include "support/world_fixture.h"

namespace skid::testing {

/// A straight road of `lengthM` from the origin along +z, dead ends at both ends.
TrafficMap straightRoad(float lengthM, int lanesPerDirection = 1);
/// A T: road 0 from the west into the junction at the origin, road 1 from it to the east, road 2
/// from the south into it; dead ends far out.
TrafficMap tJunction(bool lights, float armM = 150.0f);

class TrafficTest : public WorldTest {
protected:
    TrafficTest();

    /// The manager with `map` active; none monitored, no cameras.
    LaneTrafficManager& start(TrafficMap map, LaneTrafficSettings settings = {});
    /// A plain object (a stand-in for the player's car) standing at `position`, monitored.
    GameObject* watched(Vec3 position);
    /// The manager's cars now driving.
    std::vector<GameObject*> cars() const;
    LaneTrafficManager* manager = nullptr;
};

}  // namespace skid::testing
