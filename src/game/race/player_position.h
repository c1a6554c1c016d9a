// The player's progress along the mission route, measured like a rival's: waypoints passed less
// a thousandth of the distance to the next. Reaching the finish value ends the mission.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

class CarsPositions;
class Waypoints_Holder;

/// On the player's car; the car loader adds it on maps with a mission ("AILevel") and the
/// mission controller links it with setPlayerValues.
class playerPosition : public Behaviour {
public:
    /// Speed below which the finished car stops braking, km/h.
    static constexpr float kStoppedKmh = 2.0f;

    Handle<VehicleController> car;
    /// Next waypoint to reach.
    Handle<Waypoints_Holder> wayHolder;
    int nWay = 0;
    Handle<Transform> target;
    int passedWay = 0;
    /// passedWay less a thousandth of the distance to `target`.
    float PositionScore = 0.0f;
    /// Within this many metres the next waypoint becomes the target.
    float changeDist = 12.0f;
    float distNow = 0.0f;
    /// After the last waypoint start again at waypoint 0.
    bool loopMove = false;
    /// Place in the race (1 leads), written by the controller.
    float position = 0.0f;
    /// Progress that finishes the route.
    float WinScore = kInfinity;
    float finishPlace = 0.0f;
    bool finishedRace = false;
    /// Brake the finished car to a stop.
    bool goCarStop = false;
    /// The map's modes, copied by the controller; isNetwork is the networked game.
    bool isRacing = false, isDrifting = false, isTime = false, isNetwork = false;
    Handle<CarsPositions> mapManager;

    void awake() override;
    void start() override;
    void update() override;

private:
    void trackProgress();
    void finish();
    void stopStep();
};

}  // namespace skid
