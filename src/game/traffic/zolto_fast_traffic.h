// The map's traffic spawner: keeps a limited number of traffic cars alive around the player by
// moving a ring of checkers to the camera now and then and spawning a car at each checker's pick.
#pragma once

#include <string>
#include <vector>

#include "game/race/waypoints.h"
#include "game/traffic/waypoint_grid.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class checkerBox;

class ZoltoFastTraffic : public Behaviour {
public:
    /// Traffic is switched off: nothing spawns, the checkers are parked far away and every live
    /// car goes at its next check without fading.
    static bool desibleSpawn;
    /// A mission scene is running.
    static bool inMission;
    /// Where the checkers are parked while traffic is off.
    static constexpr float kParkedCoordinate = -5555.0f;

    // --- scene values ---
    /// The point traffic is spawned around and car distances are measured from.
    Handle<Transform> PlayerCamera;
    /// Cars beyond this distance go away, m.
    float hideDistance = 200.0f;
    /// Traffic car templates by resource name; one is drawn for each spawn.
    std::vector<std::string> aiCarInst;
    int maxCount = 20;
    /// Parent of the checkers, moved to the camera.
    Handle<Transform> posChecker;
    /// The checkers, in spawn order.
    std::vector<Handle<checkerBox>> posCheckers;
    /// Period of the checker move, s.
    float RepiatTime = 3.0f;
    /// Delay from a checker move to the spawn pass: the checkers collect waypoints meanwhile, s.
    float waitAfterMove = 0.5f;
    /// Create the car directly at its waypoint (plus `addY`) instead of letting it place itself.
    bool SimpleSpawnMode = false;
    Vec3 addY;

    // --- state ---
    /// The routes under the child "Ways", in child order.
    std::vector<Handle<Waypoints_Holder>> wayholders;
    /// Live cars created by this spawner.
    int countCars = 0;
    float repiatNow = 0.0f;
    bool canSpawn = false;
    float waitAfterMoveNow = 0.0f;

    /// The routes' waypoints by where they stand, for the checkers and the cars' spheres.
    const WaypointGrid& roads() const { return roads_; }

    void awake() override;
    void update() override;
    /// Creates traffic car `idCar` at waypoint `IDWay` of route `wayHoldID` (all from 0), unless
    /// the cap is reached.
    void InstantiateAiCar(int idCar, int wayHoldID, int IDWay);

private:
    void spawnPass(float dt);
    void moveCheckers(float dt);

    WaypointGrid roads_;
};

}  // namespace skid
