// The traffic manager's cars: where each is on its lane, how fast it goes, and the rules that
// move it (car following, lights, junctions, the watched cars it yields to).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/lane_traffic.h"

namespace skid {

/// One car of the manager.
struct LaneCar {
    Handle<GameObject> object;
    TrafficVehicle* vehicle = nullptr;  // on `object`; null: moved kinematically only
    int lane = 0;
    float s = 0.0f;            // along the lane, m
    float speed = 0.0f;        // along the lane, m/s
    float lateral = 0.0f;      // right of the lane's centre, m; fades out while gliding
    int nextLane = -1;         // where it goes at the lane's end
    float rideHeightM = 0.0f;
    Vec3 position;             // on the road, as of the last step
    Vec3 heading;              // the lane's way there
    int slot = 0;              // place in its lane's list of cars
    bool physical = false;
    bool hit = false;
    double standUntil = 0.0;   // game time a hit car stands until
};

/// A watched point: a monitored transform or a camera.
struct Watcher {
    Vec3 position;
    Vec3 forward;
    bool monitored = false;  // counts for despawning and is yielded to
};

/// Small deterministic random source of the manager's own.
struct TrafficRandom {
    std::uint64_t state = 1;
    std::uint64_t next();
    /// Uniform in [0, 1).
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    /// Uniform integer in [0, n); 0 when n <= 0.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }
};

/// A point lanes may get a new car at.
struct SpawnSpot {
    int lane;
    float s;
    Vec3 position;
};

struct LaneSimulation {
    const LaneNetwork* network = nullptr;
    const TrafficMap* map = nullptr;
    LaneTrafficSettings settings;
    std::vector<LaneCar> cars;
    std::vector<SpawnSpot> spots;
    TrafficRandom random;
    /// Cars wanted around the monitored transforms.
    int wanted = 0;

    /// Points every few metres along every road lane.
    void collectSpots();
    SignalState signal(int junction, int road, double time) const;
    /// A lane for the car to take after `lane`, or -1 at a lane with no way on.
    int pickNext(int lane);
    /// Whether a car may stand at `s` on `lane` without touching another.
    bool roomAt(int lane, float s) const;
    /// Acceleration the rules allow car `index` now, m/s²; `holdAtEnd` tells whether it must not
    /// go on past the end of its lane (a light, a busy junction).
    /// `sensedGapM`: how far ahead something else stands that the car has seen itself, m.
    float acceleration(std::size_t index, const std::vector<Watcher>& watchers, double time, bool* holdAtEnd,
                       float sensedGapM = kInfinity) const;
    /// Moves a gliding car `dt` seconds on with acceleration `a`, never past its lane's end when
    /// it is held there.
    void glide(LaneCar& car, float a, float dt, bool holdAtEnd);
    /// A physical car's place on its lane from its pose.
    void follow(LaneCar& car);

    /// Per lane, the cars on it by increasing s; rebuilt each step.
    std::vector<std::vector<int>> onLane;
    /// Per junction, the road whose cars are in it: -1 none, -2 several.
    std::vector<int> junctionRoad;
    /// Rebuilds onLane and junctionRoad.
    void sortLanes();
    /// Notes a car going onto `lane` (a connector takes its junction).
    void entered(int lane);

private:
    /// The nearest obstacle ahead of `car` within `rangeM`: gap to it (m) and its speed.
    bool leader(std::size_t index, float rangeM, float& gap, float& leaderSpeed) const;
    /// Distance to the end of the car's lane if it must stop there, else infinity.
    float stopLine(const LaneCar& car, double time) const;
    bool junctionBusy(int junction, int fromRoad) const;
};

}  // namespace skid
