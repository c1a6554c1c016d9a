// One of the spawner's checker boxes: after each move it collects the road waypoints inside it
// and picks one free one to spawn a traffic car on.
#pragma once

#include <vector>

#include "game/race/waypoints.h"
#include "platform/object.h"

namespace skid {

class WaypointGrid;

class checkerBox : public Behaviour {
public:
    /// Edge lengths of the box in its own axes, m.
    Vec3 size{60.0f, 40.0f, 60.0f};
    /// Candidates collected since the last move.
    std::vector<Handle<Waypoint>> waypoints;
    int count = 0;
    /// The lane direction test keeps waypoints whose lane leads towards this point.
    Handle<Transform> Center;
    /// Take every waypoint, without the direction test.
    bool canSpawnMoveOutside = false;
    /// A candidate arrived and no spawn point is chosen yet.
    bool goChecking = false;
    Handle<Waypoint> SpawnPoint;
    /// The chosen waypoint's id and holderId (both counted from 1).
    int nWay = 0, nholder = 0;

    /// Takes in every waypoint of `roads` inside the box where it now stands.
    void collect(const WaypointGrid& roads);
    /// One waypoint found inside: a candidate unless it is taken, a junction or leads away.
    void consider(Waypoint& point);
    void update() override;
    /// Forgets the candidates and the spawn point before the checkers move.
    void clear();

private:
    /// The waypoint that follows `point` in its route.
    static Waypoint* follower(const Waypoint& point);
};

}  // namespace skid
