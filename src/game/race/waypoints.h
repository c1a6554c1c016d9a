// Routes: an ordered list of waypoints under one route object, laid out when a map is built and
// followed by the rivals and the road traffic.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

class Waypoints_Holder;

/// One point of a route, on a child object of its Waypoints_Holder. A box mesh on the same
/// object, when there is one, is the area random target points are drawn from.
class Waypoint : public Component {
public:
    /// Index of its route among the map's routes.
    int holderId = 0;
    /// Its index in the route.
    int id = 0;
    /// Share of the driver's speed wanted here, percent; scaled at run time by the route.
    float percentspeed = 100.0f;
    /// Distance at which a traffic car counts the waypoint as reached, m.
    float changedist = 30.0f;
    float radius = 1.0f;
    Color color{1.0f, 0.0f, 1.0f, 1.0f};
    /// Junction: traffic may branch to one of `Turns`.
    bool isTurn = false;
    std::vector<Handle<Waypoint>> Turns;
    /// Already collected by a traffic spawn checker.
    bool useByChecker = false;
    /// A traffic car is near: spawn nothing here.
    bool disabledForSpawn = false;
    /// Result of the last ground ray.
    RaycastHit hit;
    /// Angle between the way in from the previous waypoint and this one's right (or left, in a
    /// left bend), degrees: near 90 on a straight, smaller into a bend either way.
    float NextAngle = 0.0f;

    /// Adds a waypoint to the route this one belongs to.
    bool addWaypoint(bool cameraEditor);
    /// Moves the waypoint straight down onto whatever lies under it; false when nothing does.
    bool ToGround();
};

/// A route: its waypoints in driving order, the operations that lay it out, and the run-time
/// scaling of the waypoints' speed shares.
class Waypoints_Holder : public Behaviour {
public:
    std::vector<Handle<Waypoint>> waypoints;
    /// Template new waypoints are instantiated from; empty makes bare waypoint objects.
    std::string wayinst;
    /// Scale every waypoint's speed share by `increaseX` from its value at creation.
    bool useInreaseSpeed = false;
    float increaseX = 1.0f;
    std::vector<float> speeds;
    /// setChecks joins the last waypoint's traffic check to the first one's.
    bool circleChecks = false;
    /// Copies of the waypoints' NextAngle, made by nextAngleCalculate.
    std::vector<float> angles;
    // Display and authoring switches.
    bool EditMode = false, AirMode = false, showPoint = true, showLines = true;
    Color color{1.0f, 0.0f, 1.0f, 1.0f};
    bool colorizeWaypoints = false, loopGizmos = false, checksMod = false, lookAtStart = false;
    bool posToSpawn = false;
    int nowPoint = 0;
    /// Drop the waypoints onto the ground at start: for a route laid while its map is being
    /// built, whose colliders are only in the world once the build is done.
    bool groundAtStart = false;

    /// Appends a waypoint at the route's pose, or (unless placed from the editor camera) at the
    /// pose of the current last waypoint.
    bool addwaypoint(bool editorcamera);
    /// Appends a waypoint at `pos`.
    void checkRay(Vec3 pos);
    /// Fills every waypoint's NextAngle (and `angles`); routes of two or more waypoints.
    void nextAngleCalculate();
    /// Turns each waypoint towards the next, the last towards the first.
    void lookStart();
    /// Links each waypoint's traffic check to the next one's.
    void setChecks();
    /// Drops every waypoint onto the ground under it.
    void groundall();
    void deleteallwaypoints();

    /// Waypoint `index`, or null outside the route.
    Waypoint* at(int index) const;
    int count() const { return static_cast<int>(waypoints.size()); }

    void awake() override;
    void start() override;
    void update() override;

private:
    Waypoint* append(Vec3 position, Quat rotation);
};

}  // namespace skid
