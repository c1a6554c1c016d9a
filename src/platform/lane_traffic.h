// Ambient traffic on lanes around monitored transforms: the roads of a map as data, what the
// manager needs of a car it drives, and the manager itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

struct LaneNetwork;
struct LaneSimulation;
struct LaneCar;

/// A junction where roads meet. Cars wait at its edge while a car from another approach is in
/// it, or while its light shows them red.
struct TrafficJunction {
    Vec3 centre;
    /// Lanes stop this far from the centre and are joined across it, m; about half a road width.
    float radiusM = 9.0f;
    /// Traffic lights: the approaches take turns, those facing each other together.
    bool lights = false;
    float greenSeconds = 9.0f;
    float amberSeconds = 2.5f;
    /// Between one approach's red and the next one's green, s.
    float allRedSeconds = 1.5f;
    /// Shifts this junction's cycle, s, so neighbouring lights do not change together.
    float cycleOffsetSeconds = 0.0f;
};

/// A road of a map: a centre line at ground level with lanes both ways. Lanes 0 .. n-1 run from
/// the first point to the last (0 nearest the centre line), lanes n .. 2n-1 the other way.
struct TrafficRoad {
    std::vector<Vec3> points;
    int lanesPerDirection = 1;
    float laneWidthM = 3.5f;
    float speedLimitKmh = 50.0f;
    /// Junctions at the first and the last point (indices into the map's), -1 for a dead end,
    /// where cars turn back, or for a road that closes on itself.
    int startJunction = -1, endJunction = -1;
    /// The last point joins the first (a ring without junctions).
    bool closed = false;
};

/// The roads of one map.
struct TrafficMap {
    std::vector<TrafficRoad> roads;
    std::vector<TrafficJunction> junctions;
};

/// One lane of a map: a road's lane in one direction, or a connector across a junction.
struct TrafficLane {
    /// The road it belongs to; -1 for a connector.
    int road = -1;
    /// Its number on the road (see TrafficRoad); a connector's is its incoming lane's.
    int laneOnRoad = 0;
    /// A road lane: the junction it runs into (-1 none); a connector: the junction it crosses.
    int junction = -1;
    /// A connector: the road whose lane it leaves (the approach the light is asked for).
    int fromRoad = -1;
    std::vector<Vec3> points;
    /// Distance along the lane of each point, m; the last one is the lane's length.
    std::vector<float> distances;
    /// Lanes a car may take at the end.
    std::vector<int> next;
    float speedLimitMps = 13.9f;

    float length() const { return distances.empty() ? 0.0f : distances.back(); }
    /// The point `s` metres along (clamped), and the unit direction there.
    Vec3 pointAt(float s, Vec3* direction = nullptr) const;
    /// Distance along the lane of the point nearest `p`, and how far right of the lane `p` lies.
    float project(Vec3 p, float* rightOffset = nullptr) const;
};

/// The lanes of a map, derived from its roads: both directions of every road, joined across the
/// junctions (no turning back) and turned round at dead ends.
struct LaneNetwork {
    std::vector<TrafficLane> lanes;
    /// Per road, its lanes in road lane order.
    std::vector<std::vector<int>> roadLanes;
    /// Per junction and road, which half of the light cycle lets that road's cars go (0 or 1);
    /// -1 where the road does not meet the junction.
    std::vector<std::vector<int>> phases;
};
LaneNetwork deriveLanes(const TrafficMap& map);

/// What a traffic light shows an approach.
enum class SignalState { Green, Amber, Red };

/// What the traffic manager needs of a car it drives. A component of the car implements it (the
/// manager finds it on the car's object). Far from every watcher the manager moves the car's
/// transform itself and the car must cost next to nothing (no wheel rays, nothing of it in the
/// physics world); near one it is a full physical car that the manager steers through `drive`.
class TrafficVehicle {
public:
    virtual ~TrafficVehicle() = default;
    /// Switches between the manager's kinematic glide (false) and full physics (true). Going
    /// physical, the car keeps its pose and takes `velocity` (m/s, world) and `yawRate` (rad/s
    /// about up) so nothing jumps.
    virtual void setPhysical(bool physical, Vec3 velocity, float yawRate) = 0;
    /// While physical, once per physics step: steering -1 (left) .. 1, accel -1 .. 1 (negative
    /// brakes), hand brake 0 .. 1.
    virtual void drive(float steer, float accel, float handbrake) = 0;
    /// World velocity of the car, m/s (what the glide takes over when it goes kinematic again).
    virtual Vec3 velocity() const = 0;
    /// Turn rate about up, rad/s.
    virtual float yawRate() const = 0;
    /// Height of the car's origin above the road while it stands on its wheels, m.
    virtual float rideHeightM() const { return 0.0f; }
};

/// The package's own plain traffic car, for maps and tests without car models of their own: a
/// body box on a Rigidbody that, while physical, rolls where it is steered at the height it is at
/// (no wheel rays, no gravity: for level roads).
class PlainTrafficCar : public Behaviour, public TrafficVehicle {
public:
    float maxSteerDegrees = 35.0f;
    float wheelbaseM = 2.6f;
    /// Pull at full throttle and deceleration at full brake, m/s².
    float accelerationMps2 = 3.0f;
    float brakeMps2 = 8.0f;

    /// A bare plain car (body, box, this) standing at the origin, with no mesh.
    static GameObject* create(const std::string& name = "TrafficCar");

    void setPhysical(bool physical, Vec3 velocity, float yawRate) override;
    void drive(float steer, float accel, float handbrake) override;
    Vec3 velocity() const override;
    float yawRate() const override;
    bool physical() const { return physical_; }

    void fixedUpdate() override;

private:
    float steer_ = 0.0f, accel_ = 0.0f, handbrake_ = 0.0f;
    bool physical_ = true;
};

/// Tunes how the manager's cars drive and where they live (scene values).
struct LaneTrafficSettings {
    /// Cars live no farther than this from the nearest monitored transform, m.
    float despawnRadiusM = 320.0f;
    /// New cars appear at least this far from every monitored transform and camera, m.
    float spawnMinRadiusM = 90.0f;
    /// Closer than this to a monitored transform or a camera a car is physical, m.
    float nearRadiusM = 60.0f;
    /// Farther than this it glides again, m (a margin so it does not flicker).
    float farRadiusM = 75.0f;
    /// At most this many cars are physical for being near; the nearest are, and so is any car
    /// closer than alwaysPhysicalRadiusM to a watcher.
    int maxPhysical = 12;
    float alwaysPhysicalRadiusM = 25.0f;
    /// Cap on live cars, whatever is asked.
    int maxVehicles = 500;
    /// Car following: distance kept standing, m; time gap kept driving, s.
    float standstillGapM = 2.5f;
    float timeGapSeconds = 1.2f;
    float accelerationMps2 = 2.0f;
    float comfortableBrakeMps2 = 3.0f;
    /// Length of a car from its origin to its front and to its back, m.
    float halfLengthM = 2.3f;
    /// A watched car this far ahead in the lane (and within the lane's width) is waited for, m.
    float yieldLookAheadM = 14.0f;
    /// Cars slow to this going into a junction without lights, km/h.
    float junctionSpeedKmh = 20.0f;
    /// Seconds a hit car stands before it drives on.
    float hitStandSeconds = 4.0f;
    /// Seed of the manager's own random draws (it never draws from the world's).
    unsigned long long seed = 12345;
};

/// The scene's traffic manager. Traffic appears around the monitored transforms (the player's car
/// or figure) on the active map's lanes, drives them, and goes away beyond the despawn radius,
/// to be replaced near a monitored transform (by a car kept from before where there is one);
/// disabling the component freezes it.
class LaneTrafficManager : public Behaviour {
public:
    LaneTrafficManager();
    ~LaneTrafficManager() override;

    LaneTrafficSettings settings;
    /// Builds a fresh car of template `variant` (0 .. variants - 1) in the scene; it must carry a
    /// TrafficVehicle, or it is moved kinematically only. Unset: the package's plain car.
    std::function<GameObject*(int variant)> makeVehicle;
    int variants = 1;
    /// Cameras: a car in view of one close by is physical, and none appears close to one.
    std::vector<Handle<Transform>> cameras;

    /// Adds a map and returns its number, for setActiveMap.
    int addMap(TrafficMap map);
    /// Which map's lanes are live; an unknown number leaves no lanes (spawns are refused).
    void setActiveMap(int map);
    int activeMap() const { return activeMap_; }

    void addMonitored(Transform& target);
    void clearMonitored();
    const std::vector<Handle<GameObject>>& monitored() const { return monitored_; }

    /// One more car for the traffic around the monitored transforms, on a lane and point the
    /// manager chooses; kept up (replaced when it goes away) until the cap.
    void spawnRandomVehicle();
    /// One car on `road` and `lane` (-1 for either: a random one), near a monitored transform
    /// when the road passes one. Null when the road or lane is unknown or has no free room.
    GameObject* spawnVehicle(int road, int lane);
    /// Vehicles asked for since the scene started.
    int spawnRequests() const { return spawnRequests_; }
    /// Cars driving now.
    int liveVehicles() const;
    /// Cars of the manager that are physical now.
    int physicalVehicles() const;
    /// The car stops being traffic (the player took it over, say): it is left physical and the
    /// manager forgets it. False when it is not one of the manager's.
    bool release(GameObject& car);
    /// Marks a car as hit: it turns physical and stands a while. Raised by the car's contacts.
    void notifyHit(GameObject& car);
    /// What the light of `junction` shows cars coming from `road`; Green without lights.
    SignalState signal(int junction, int road) const;
    /// The lanes of the active map (empty before one is set).
    const LaneNetwork& lanes() const;

    void fixedUpdate() override;
    /// Frozen traffic: the physical cars brake and stand until it runs again.
    void onDisable() override;

private:
    std::vector<TrafficMap> maps_;
    std::unique_ptr<LaneNetwork> network_;
    std::unique_ptr<LaneSimulation> sim_;
    /// A spare car to place, from the pool or newly made; recycle puts a car away in the pool.
    GameObject* reuseOrMake();
    void recycle(LaneCar& car);
    /// How far ahead of a physical car something stands that it sees with its own eyes, m.
    float sensedGap(const LaneCar& car) const;

    std::vector<Handle<GameObject>> monitored_;
    std::vector<Handle<GameObject>> pool_;
    int activeMap_ = 0;
    int spawnRequests_ = 0;
};

/// Shows a traffic light's state to the cars of `road` at `junction`: one of the three lamp
/// objects is active at a time.
class TrafficSignalHead : public Behaviour {
public:
    Handle<LaneTrafficManager> manager;
    int junction = 0;
    int road = 0;
    Handle<GameObject> red, amber, green;

    void update() override;
};

/// Stands a car of the manager still and physical when something runs into it.
class LaneTrafficAgent : public Behaviour {
public:
    Handle<LaneTrafficManager> manager;
    /// Closing speeds below this are nudges, m/s.
    float hitSpeedMps = 2.0f;

    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace skid
