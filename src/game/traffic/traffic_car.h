// A traffic car's route follower: picks the next waypoint whenever the car nears its target,
// branching at junctions at random or along a fixed list.
#pragma once

#include <vector>

#include "game/race/waypoints.h"
#include "platform/object.h"

namespace skid {

class CarAIControlZolto;
class CarControllerZolto;

class TrafficCar : public Behaviour {
public:
    /// Braking gains of the driver while it may drive, and while it must stand.
    static constexpr float kDrivingBrakeSensitivity = 2.0f;
    static constexpr float kStoppedBrakeSensitivity = 5000.0f;

    Handle<CarAIControlZolto> aiControl;
    Handle<CarControllerZolto> carZolto;
    /// The route being followed; set by the spawner, changed at junctions.
    Handle<Waypoints_Holder> wayHolder;
    int CurrentWayPoint = 0;
    Handle<Waypoint> wayPoint;
    /// The next waypoint is chosen this close to the target, m.
    float changeDistance = 12.0f;
    float nowDistance = 0.0f;
    /// The current target was reached through a junction branch.
    bool TurnPointNow = false;
    bool SetFirstPoint = false;
    /// Take junction branches from `path` instead of at random.
    bool KnowPath = false;
    std::vector<int> path;
    int pathNow = 0;
    bool loopPath = false;

    /// Lets the driver go (true) or makes it stand with both brakes (false).
    void goBrake(bool CanDriving);
    /// Turns the car at once to face its target (yaw only).
    void changeWay();

    void start() override;
    void update() override;

    /// Advances to the next target: along the route, or onto a branch at a junction.
    void nextWaypoint(bool mayFollowPath);

private:
    int branchIndex(int branchCount, bool mayFollowPath);
    void firstLook();
};

}  // namespace skid
