/*
 * Builds the ground mask by clearing layer bits from a full one, and stops the two trigger layers
 * from touching themselves or each other.
 */
#include "game/traffic/traffic_layers.h"

#include "platform/object.h"
#include "platform/physics.h"

namespace skid::trafficLayers {

int groundMask() {
    int mask = ~0;
    for (int layer : {kPlayerCar, kTrafficCar, kFrontBox, kReach, layers::kWater, layers::kIgnoreRaycast})
        mask &= ~(1 << layer);
    return mask;
}

void setUp() {
    for (int probe : {kFrontBox, kReach}) Physics::ignoreLayerCollision(kFrontBox, probe);
    Physics::ignoreLayerCollision(kReach, kReach);
}

}  // namespace skid::trafficLayers
