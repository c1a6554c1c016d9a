// The computer driver of a rival: follows a route of waypoints, holds a drawn top speed and puts
// itself back on the route when stuck; measures its race progress like the player's tracker.
#pragma once

#include <array>

#include "game/race/ai_driver.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

class Waypoint;
class Waypoints_Holder;

class ZoltoAI : public AiDriver {
public:
    /// Seconds a slow or drowning rival waits before it respawns.
    static constexpr float kRespawnWaitSeconds = 1.5f;
    /// Progress a finished rival gets on top, so it stays ahead of every unfinished one.
    static constexpr float kFinishBonus = 5000.0f;

    /// The car it drives, found on the same object at creation.
    Handle<VehicleController> car;
    /// Gas is written only when set.
    bool drive = true;
    /// Brake to a stop and stay there.
    bool goCarStop = false;
    /// The car's speed, km/h, negative while rolling backwards; copied every frame.
    float speed = 0.0f;
    /// Commands computed this frame, given to the car at the start of the next one.
    float accel = 0.0f, brake = 0.0f, steer = 0.0f;
    /// Place in the race, written by the race controller (1 leads).
    int position = 0;

    /// Draw the start delay and the high-speed steering angle at creation.
    bool randomStats = false;
    /// Not started yet; seconds until the start.
    bool waitStart = false;
    float startWait = 0.0f;
    float startWaitMin = 0.0f, startWaitMax = 1.0f;
    /// Range of the car's wheel lock at top speed, degrees.
    float steeringMinAngle = 10.0f, steeringMaxAngle = 16.0f;

    /// Lift (and on bends brake) above `maxSpeed`, km/h.
    bool limitSpeed = true;
    float maxSpeed = 120.0f;
    /// Draw a new `maxSpeed` at each waypoint, from the range of the place or the bend.
    bool changeSpeedByPos = false;
    float liderMinRandLimitSpeed = 100.0f, liderMaxRandLimitSpeed = 120.0f;
    float minRandLimitSpeed = 110.0f, maxRandLimitSpeed = 140.0f;
    float minSpeedAtTurn = 50.0f, maxSpeedAtTurn = 70.0f;
    /// A waypoint whose NextAngle is at most this is a bend, degrees.
    float maxAngleLimite = 60.0f;
    /// NextAngle of the waypoint aimed at, degrees.
    float angleNow = 90.0f;
    /// Brake, not only lift, above the limit into a bend (`angleNow` at most `maxAngleLimite`).
    bool brakeOnTurn = false;

    /// Steer towards `target`; `angleY` its bearing, degrees; `sensivity` steer per degree.
    bool moveTarget = true;
    Handle<Transform> target;
    float angleY = 0.0f;
    float sensivity = 0.05f;

    /// Follow `wayHolder`, aiming at waypoint `nWay` until within `changeDist` m of it.
    bool moveWays = true;
    Handle<Waypoints_Holder> wayHolder;
    int nWay = 0;
    float changeDist = 12.0f;
    float distNow = 0.0f;
    /// After the last waypoint: start over, or stop; with neither the car idles.
    bool loopMove = false, stopAfterLatestWaypoint = false;

    /// Aim at a random point of each waypoint's box instead of its centre.
    bool randomZPoint = false;
    Handle<Transform> zPoint;

    /// Respawn after `waitResp` s slower than `minSpeedResp` km/h or in water.
    bool useAutoReset = true;
    bool inWater = false;
    float waitResp = kRespawnWaitSeconds;
    float minSpeedResp = 5.0f;

    /// Race progress: the waypoint `nPass` counted passed within `distWayPos` m of it.
    Handle<Transform> target2;
    float distWayPos = 12.0f;
    float distWayPosNow = 0.0f;
    int nPass = 0, passedWay = 0;
    /// Waypoints passed less a thousandth of the distance to the next; the race controller ranks
    /// by it. Finishes at `WinScore`.
    float PositionScore = 0.0f;
    float WinScore = kInfinity;
    int finishPlace = 0;
    bool finishedRace = false;

    /// Spare work on this car: no damage, and its wheels' cheap modes (see VehicleWheel).
    bool NoDamage = false, NoWheelRaycast = false, NoWheelSlip = false, NoWheelSmoke = false;
    /// The four wheels under "Wheel Colliders", collected at start when a wheel switch is on.
    std::array<Handle<VehicleWheel>, 4> wheels;

    /// Back on the route: at rest, 1.1 m above the waypoint before the one aimed at, facing the
    /// target.
    void Respawn() override;
    /// The race starts for this car.
    void StartingCar() {
        drive = true;
        goCarStop = false;
    }
    /// Steer for a target at `local` in the car's frame (x right, z forward), reversing sign
    /// when rolling backwards.
    static float steerToward(Vec3 local, float sensivity, float speedKmh);
    /// The limit for heading to `point`: from the bend range, else the leader's or the others'.
    void redrawLimit(const Waypoint& point);

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void spareWork();
    void applyCommands(VehicleController& vehicle) const;
    void holdLimit();
    void steerAtTarget();
    void followWays();
    void aimAt(int index);
    void placeZPoint(Waypoint& point);
    void recoverWhenStuck(float dt);
    void trackProgress();
    float signedSpeedKmh(const VehicleController& vehicle) const;
};

}  // namespace skid
