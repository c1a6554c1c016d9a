// The sphere a traffic car carries so that nothing spawns on the road right next to it.
#pragma once

#include <vector>

#include "game/race/waypoints.h"
#include "platform/object.h"

namespace skid {

class ZoltoFastTraffic;

/// On an object under the car: marks the road waypoints within its sphere as blocked for
/// spawning, looking again a few times a second.
class wayDiabler : public Behaviour {
public:
    float radius = 9.0f;
    /// Seconds between looks.
    float refreshSeconds = 0.25f;
    /// Whose roads are watched; set by the spawner that made the car.
    Handle<ZoltoFastTraffic> trafficManager;
    /// The waypoints the sphere holds now.
    std::vector<Handle<Waypoint>> waypoints;
    int count = 0;

    void update() override;
    /// Takes the waypoints inside the sphere now, letting go of those it has left.
    void refresh();
    /// Lets go of every blocked waypoint and removes the sphere: the car is going away.
    void EnablingWaypointsOnSpawn();

private:
    void releaseAll();
    float wait_ = 0.0f;
};

}  // namespace skid
