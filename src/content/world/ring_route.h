// The route round the free-ride world's ring road and the rivals that lap it.
#pragma once

#include "platform/object.h"

namespace skid {
class Waypoints_Holder;
class ZoltoAI;
}  // namespace skid

namespace skid::content {

struct FreeRideLayout;

/// How the ring's rivals drive (scene values).
struct RingRivalValues {
    float limitKmh = 70.0f;        ///< on the straights, km/h
    float bendLimitKmh = 40.0f;    ///< into the corners, km/h
    float reachedM = 12.0f;        ///< a waypoint counts as reached this close, m
    float spacingM = 30.0f;        ///< between waypoints along a side, m
    float startGapM = 12.0f;       ///< between rivals on the grid, m
};

/// "RingRoute": clockwise round the middle of the ring road seen from above, starting on the
/// west side heading north, laid from above and dropped onto the road at start.
Waypoints_Holder* buildRingRoute(const FreeRideLayout& layout, const RingRivalValues& values);

/// Rival `index` ("Rival1", ...), car `carId`, on the grid behind the route's first waypoint,
/// lapping it.
ZoltoAI* buildRingRival(Waypoints_Holder& route, int index, int carId, const RingRivalValues& values);

}  // namespace skid::content
