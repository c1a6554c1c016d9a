// A traffic car's life with the spawner: it puts itself on the ground at its spawn waypoint,
// then checks once a second whether it is too far away, fades out and removes itself.
#pragma once

#include "platform/object.h"

namespace skid {

class ZoltoFastTraffic;
class shaderAlpha;
class wayDiabler;

class InstDestroyTraffic : public Behaviour {
public:
    /// Seconds between despawn checks.
    static constexpr float kCheckPeriodSeconds = 1.0f;
    /// Placement rays start this high above the reference points and reach this far down, m.
    static constexpr float kRayLiftM = 1.0f;
    static constexpr float kRayLengthM = 300.0f;
    /// The car is first put this high above its spawn waypoint, m.
    static constexpr float kSpawnLiftM = 2.0f;
    /// Ground of this name lies lower than it looks: the car goes 1 m higher on it.
    static constexpr const char* kLowTerrainName = "TerrainLOW";
    /// Push given at spawn with `spawnAtSpeed`, N for one physics step.
    static constexpr float kSpawnPushNewtons = 200.0f;

    Handle<ZoltoFastTraffic> trafficManager;
    Handle<shaderAlpha> shader;
    Handle<wayDiabler> wayDisabler;
    Handle<Transform> playerCamera;
    /// Beyond this distance from `playerCamera` the car goes, m.
    float hideDistance = 200.0f;
    /// The car has once been too far and is on its way out (never cleared).
    bool goHide = false;
    bool setByTrafficManager = false;
    /// Ground placement is allowed (set on the templates).
    bool canSetPos = false;
    bool fullInst = false;
    /// The spawn waypoint and the waypoint the car first drives to.
    Handle<Transform> SP, SPLook;
    /// Two points on the car, apart along its length: the slope is measured under them.
    Handle<Transform> tg1, tg2;
    int layerMaskSpawn = -1;
    /// Tilt the car to the slope of the ground.
    bool USEROT = false;
    /// The slope found, degrees as Euler angles report it (0..360).
    float angleSpawn = 0.0f;
    /// Height above the ground the car is put at, m.
    float addYspawn = 0.0f;
    bool spawnAtSpeed = false;
    /// Skip the ground placement and only turn the car.
    bool DebugMode = false;
    /// The despawn check is running.
    bool canRepiat = false;
    float waitRepiat = 0.0f;

    /// Ground placement of a new car; runs once, after `SPLook` is set.
    void SpawnLocate();
    /// Turns the car to look at `SPLook` (yaw only) and gives the spawn push.
    void spawnPos();
    void update() override;

private:
    void despawnCheck();
    void remove();
    void push();
    void lookAtFirstTarget();
};

}  // namespace skid
