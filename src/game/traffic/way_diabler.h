// The sphere a traffic car carries so that nothing spawns on the road right next to it.
#pragma once

#include <vector>

#include "game/race/waypoints.h"
#include "platform/object.h"

namespace skid {

/// On a sphere trigger under the car: marks the waypoints it overlaps as blocked for spawning.
class wayDiabler : public Behaviour {
public:
    std::vector<Handle<Waypoint>> waypoints;
    int count = 0;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    /// Lets go of every blocked waypoint and removes the sphere: the car is going away.
    void EnablingWaypointsOnSpawn();

    /// With the sphere off (a car far from everyone is out of the physics world) the car names
    /// the waypoints it blocks itself: `holdOnly` replaces them. Turning the sphere on again lets
    /// it find them.
    void setSensing(bool on);
    void holdOnly(Waypoint* behind, Waypoint* ahead);

private:
    void releaseAll();
};

}  // namespace skid
