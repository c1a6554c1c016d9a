// Drives the player's car along a map's route on its own, for demonstrations, smoke runs and
// benchmarks: aims a little way ahead on the route, slows for the bends it sees coming, slides
// the car through them on a drift course, and puts a stuck car back on the route.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

class Waypoints_Holder;

class RouteAutopilot : public Behaviour {
public:
    /// The route followed, found by this object name when not set.
    std::string routeName = "RaceRoute";
    Handle<Waypoints_Holder> route;
    /// Start over at the first waypoint after the last (a circuit).
    bool loop = true;
    /// Slide through the bends with a hand-brake flick, for drift points: into a bend whose
    /// bearing is sharper than `flickTurnDegrees`, above `flickMinKmh`, for `flickSeconds`, at
    /// most one every `flickGapSeconds`.
    bool driftBends = false;
    float flickTurnDegrees = 15.0f, flickMinKmh = 45.0f, flickSeconds = 0.45f, flickGapSeconds = 2.0f;
    /// Aim this far ahead on the route at a standstill, m, and this much further per m/s.
    float lookAheadM = 9.0f, lookAheadPerMps = 0.45f;
    /// Sideways and braking acceleration the car is trusted with, m/s².
    float cornerAccel = 6.5f, brakeAccel = 6.0f;
    /// Bends within this distance ahead set the speed, m.
    float planAheadM = 120.0f;
    float topSpeedKmh = 150.0f;
    /// Full steering lock this far off the aim point's bearing, degrees.
    float fullLockDegrees = 22.0f;

    /// Inputs are written after the frame's updates, over what the control panel mapped, so
    /// the next physics steps drive with them. A car held by the race (its AIController set by
    /// the countdown or the finish) is left alone.
    void lateUpdate() override;

    float distanceMeters() const { return distance_; }
    int resets() const { return resets_; }
    /// Index of the waypoint the car is heading for.
    int nextWaypoint() const { return next_; }

private:
    VehicleController* playerCar();
    void followRoute(VehicleController& car, float dt);
    Vec3 pointAhead(Vec3 from, float metres) const;
    /// The fastest speed from which every bend ahead can still be taken, m/s.
    float speedForBends() const;
    void advance(Vec3 position);
    void putBackOnRoute(VehicleController& car);
    float turnAt(int index) const;

    Handle<VehicleController> car_;
    int next_ = 0;
    float stuckFor_ = 0.0f;
    float flickFor_ = 0.0f;
    float backUpFor_ = 0.0f, backUpSteer_ = 0.0f;
    float sinceBackUp_ = 1e9f;
    float sinceFlick_ = 0.0f;
    float sinceReport_ = 0.0f;
    float distance_ = 0.0f;
    int resets_ = 0;
    bool hasLast_ = false;
    Vec3 last_;
};

}  // namespace skid
