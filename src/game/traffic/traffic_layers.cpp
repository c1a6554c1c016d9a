#include "game/traffic/traffic_layers.h"

#include "platform/object.h"
#include "platform/physics.h"

namespace skid::trafficLayers {

int groundMask() {
    int mask = ~0;
    for (int layer : {kPlayerCar, kTrafficCar, kWaypoint, kWaypointProbe, kFrontBox, kReach, layers::kWater,
                      layers::kIgnoreRaycast})
        mask &= ~(1 << layer);
    return mask;
}

void setUp() {
    constexpr int kLayerCount = 32;
    for (int other = 0; other < kLayerCount; ++other) {
        Physics::ignoreLayerCollision(kWaypointProbe, other, other != kWaypoint);
        // Waypoints are there to be found, not to be bumped into.
        Physics::ignoreLayerCollision(kWaypoint, other, other != kWaypointProbe);
    }
    for (int probe : {kFrontBox, kReach, kWaypointProbe}) Physics::ignoreLayerCollision(kFrontBox, probe);
    Physics::ignoreLayerCollision(kReach, kReach);
}

}  // namespace skid::trafficLayers
