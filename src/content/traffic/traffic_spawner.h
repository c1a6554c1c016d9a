// The traffic spawner of a map with its checker ring, and the free ride's traffic set-up.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class ZoltoFastTraffic;
class SelectCar;
}  // namespace skid

namespace skid::content {

struct FreeRideLayout;

/// How many traffic cars live where (scene values).
struct TrafficSpawnValues {
    int maxCount = 14;
    float hideDistanceM = 160.0f;
    float repeatSeconds = 2.5f;       ///< between checker moves
    float waitAfterMoveSeconds = 0.3f;
    int checkers = 8;                 ///< boxes on a ring round the camera
    float ringRadiusM = 95.0f;
    Vec3 checkerSize{60.0f, 40.0f, 60.0f};
};

/// "TrafficSpawner" with an empty "Ways" (routes go under it before the scene wakes) and its
/// checkers round "Checkers"; traffic is spawned round `viewpoint`.
ZoltoFastTraffic* buildTrafficSpawner(const TrafficSpawnValues& values, Transform& viewpoint);

/// The free ride's traffic: lanes both ways round the ring road, parked cars at its side, the
/// spawner, and the walker's reach for getting into cars.
void buildFreeRideTraffic(const FreeRideLayout& layout, SelectCar& loader, GameObject& mainCamera,
                          GameObject& walkCamera, GameObject& walker, GameObject& walkScreen);

}  // namespace skid::content
