// The free ride's road network: the ring road, an avenue out from the middle of each of its
// sides and an outer ring joining their ends, with lanes both ways, traffic lights where the
// avenues meet the ring, and pavements. Drawn as meshes, handed to the lane traffic as roads and
// laid as waypoint routes for the traffic spawner.
#pragma once

#include <vector>

#include "platform/lane_traffic.h"
#include "platform/object.h"

namespace skid {
class Waypoints_Holder;
}  // namespace skid

namespace skid::content {

struct FreeRideLayout;
struct RoadStrip;

/// Where the outer roads run and how the traffic uses them (scene values).
struct RoadNetworkValues {
    float outerHalfXM = 290.0f;     ///< outer ring, half its size east-west, m
    float outerHalfZM = 260.0f;     ///< outer ring, half its size north-south, m
    float laneWidthM = 7.0f;        ///< one lane each way fills half the road
    float speedLimitKmh = 50.0f;
    float junctionRadiusM = 10.0f;  ///< lanes stop this far from a junction's centre, m
    float pavementM = 3.0f;         ///< pavement outside the kerbs, m
    float greenSeconds = 10.0f;
    float amberSeconds = 2.5f;
    float allRedSeconds = 1.5f;
    float waypointSpacingM = 18.0f; ///< between a route's waypoints, m
    float layHeightM = 5.0f;        ///< routes are laid this high and dropped onto the road
};

/// Every road strip of the free ride to draw: the ring road and the two straights across its
/// middle (which carry no traffic: the jump and the drift bowl are on them), the avenues and
/// the outer ring.
std::vector<RoadStrip> freeRideRoadStrips(const FreeRideLayout& layout, const RoadNetworkValues& values);

/// The roads traffic drives: four quarters of the ring road, four avenues, four quarters of the
/// outer ring, all meeting at the eight T-junctions in the middle of the rings' sides; the inner
/// four have lights.
TrafficMap freeRideTrafficMap(const FreeRideLayout& layout, const RoadNetworkValues& values);

/// "RoadNetwork": the pavements and the traffic lights of `map` (with heads that show
/// `traffic`'s lights when it is given).
GameObject* buildRoadFurniture(const TrafficMap& map, const RoadNetworkValues& values, LaneTrafficManager* traffic);

/// One route per road lane of `map` under `ways`, in lane order, laid from above and grounded
/// at start; the last waypoint of each is a junction whose Turns are the first waypoints of the
/// routes a car may go on to.
std::vector<Waypoints_Holder*> layTrafficRoutes(const TrafficMap& map, const RoadNetworkValues& values, Transform& ways);

/// "Traffic": the lane traffic of the free ride on its road network, with its cars, seen from
/// `cameras`, and the network's furniture.
LaneTrafficManager* buildLaneTraffic(const FreeRideLayout& layout, const RoadNetworkValues& values,
                                     const std::vector<Transform*>& cameras);

}  // namespace skid::content
