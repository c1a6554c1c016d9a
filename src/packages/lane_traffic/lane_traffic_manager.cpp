// The traffic manager: keeps the wanted number of cars on the lanes around the monitored
// transforms, glides the far ones along their lanes and hands the near ones to physics.
#include "platform/lane_traffic.h"

#include <algorithm>
#include <cmath>

#include "lane_simulation.h"
#include "platform/debug.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr int kSpawnTries = 6;
// Spreads the making of cars over steps, so a large shortfall does not land in a single one.
constexpr int kRefillsPerStep = 2;
constexpr float kResumeLateralM = 3.5f;

constexpr float kProbeHeightM = 0.7f;
constexpr float kProbeSecondsAhead = 1.5f;
// Hits on surfaces tilted less than about 45 degrees count as road, not as an obstacle.
constexpr float kGroundNormalY = 0.7f;

float yawRateOnLane(const TrafficLane& lane, float s, float speed) {
    Vec3 here, ahead;
    lane.pointAt(s, &here);
    lane.pointAt(s + 1.0f, &ahead);
    // Turn over one metre of lane times metres per second gives radians per second: 6 degrees per
    // metre at 10 m/s is about 1.05.
    return Vec3::signedAngle(here, ahead, Vec3::up()) * kDeg2Rad * speed;
}
}  // namespace

// Made at once, so that lanes can return a reference before a map is active.
LaneTrafficManager::LaneTrafficManager() : network_(std::make_unique<LaneNetwork>()) {}
LaneTrafficManager::~LaneTrafficManager() = default;

int LaneTrafficManager::addMap(TrafficMap map) {
    maps_.push_back(std::move(map));
    return static_cast<int>(maps_.size()) - 1;
}

void LaneTrafficManager::setActiveMap(int map) {
    // A map number that gave no simulation can be tried again, for instance after the map was
    // added.
    if (sim_ && map == activeMap_) return;
    activeMap_ = map;
    // Cars of the old map have no lanes to drive on.
    if (sim_)
        for (LaneCar& car : sim_->cars)
            if (car.object) GameObject::destroy(car.object.get());
    // The wanted count outlives the change of map, so fixedUpdate refills the new lanes up to it.
    const int wanted = sim_ ? sim_->wanted : 0;
    // The simulation points into the network, so it goes before the network is replaced.
    sim_.reset();
    *network_ = LaneNetwork{};
    if (map < 0 || map >= static_cast<int>(maps_.size())) {
        Debug::log("traffic: no map " + std::to_string(map) + "; no lanes");
        return;
    }
    *network_ = deriveLanes(maps_[static_cast<std::size_t>(map)]);
    sim_ = std::make_unique<LaneSimulation>();
    sim_->network = network_.get();
    sim_->map = &maps_[static_cast<std::size_t>(map)];
    // A copy: settings changed later reach the simulation's driving rules only when a map is next
    // set up, while the radii and counts the manager reads itself apply at once.
    sim_->settings = settings;
    sim_->random.state = settings.seed;
    sim_->wanted = wanted;
    sim_->collectSpots();
    // Sizes onLane and junctionRoad for the new map before anything reads them.
    sim_->sortLanes();
}

const LaneNetwork& LaneTrafficManager::lanes() const { return *network_; }

void LaneTrafficManager::addMonitored(Transform& target) {
    std::erase_if(monitored_, [](const Handle<GameObject>& h) { return !h; });
    for (auto& h : monitored_)
        if (h.get() == &target.gameObject()) return;
    monitored_.emplace_back(&target.gameObject());
}

void LaneTrafficManager::clearMonitored() { monitored_.clear(); }

int LaneTrafficManager::liveVehicles() const { return sim_ ? static_cast<int>(sim_->cars.size()) : 0; }

int LaneTrafficManager::physicalVehicles() const {
    if (!sim_) return 0;
    return static_cast<int>(std::count_if(sim_->cars.begin(), sim_->cars.end(), [](const LaneCar& c) { return c.physical; }));
}

SignalState LaneTrafficManager::signal(int junction, int road) const {
    return sim_ ? sim_->signal(junction, road, Time::time()) : SignalState::Green;
}

void LaneTrafficManager::spawnRandomVehicle() {
    ++spawnRequests_;
    if (!sim_) {
        if (spawnRequests_ == 1) Debug::log("traffic requested on map " + std::to_string(activeMap_) + ", which has no lanes");
        return;
    }
    // The wish is kept even when no spot is free now; fixedUpdate goes on trying.
    sim_->wanted = std::min(sim_->wanted + 1, settings.maxVehicles);
    if (liveVehicles() < sim_->wanted) spawnVehicle(-1, -1);
}

// A road of -1 means any road and a negative lane any lane; naming a lane needs its road. Spots
// are filtered by road and distance, then drawn at random until one has room. Null covers bad
// numbers, a full map and no free spot alike.
GameObject* LaneTrafficManager::spawnVehicle(int road, int lane) {
    if (!sim_ || network_->lanes.empty()) return nullptr;
    const int roads = static_cast<int>(network_->roadLanes.size());
    if (road >= roads || road < -1 || (road >= 0 && network_->roadLanes[static_cast<std::size_t>(road)].empty())) {
        Debug::log("traffic: no road " + std::to_string(road));
        return nullptr;
    }
    if (lane >= 0 && (road < 0 || lane >= static_cast<int>(network_->roadLanes[static_cast<std::size_t>(road)].size()))) {
        Debug::log("traffic: road " + std::to_string(road) + " has no lane " + std::to_string(lane));
        return nullptr;
    }
    if (liveVehicles() >= settings.maxVehicles) return nullptr;
    LaneSimulation& sim = *sim_;
    const int wantLane = lane >= 0 ? network_->roadLanes[static_cast<std::size_t>(road)][static_cast<std::size_t>(lane)] : -1;

    std::vector<Vec3> watched, views;
    for (auto& m : monitored_)
        if (m) watched.push_back(m->transform().position());
    for (auto& c : cameras)
        if (c) views.push_back(c->position());
    // Staying a tenth inside the despawn radius keeps a new car from being removed at once: 200 m
    // gives 180.
    const float nearest = settings.spawnMinRadiusM, farthest = settings.despawnRadiusM * 0.9f;
    const auto wanted = [&](const SpawnSpot& spot, bool aroundWatched) {
        const TrafficLane& l = network_->lanes[static_cast<std::size_t>(spot.lane)];
        if (wantLane >= 0 ? spot.lane != wantLane : (road >= 0 && l.road != road)) return false;
        // Cameras rule a spot out when it is too near, whatever the watched transforms say.
        for (const Vec3& v : views)
            if ((v - spot.position).sqrMagnitude() < nearest * nearest) return false;
        if (!aroundWatched || watched.empty()) return true;
        for (const Vec3& w : watched) {
            const float d = (w - spot.position).sqrMagnitude();
            if (d >= nearest * nearest && d <= farthest * farthest) return true;
        }
        return false;
    };
    std::vector<int> candidates;
    // A car on any road stays near the watched; one on a named road may have to go farther.
    for (bool around : {true, false}) {
        if (!around && road < 0 && !watched.empty()) break;
        for (std::size_t i = 0; i < sim.spots.size(); ++i)
            if (wanted(sim.spots[i], around)) candidates.push_back(static_cast<int>(i));
        if (!candidates.empty()) break;
    }
    // Draws may repeat, and a spot without room uses up one try.
    for (int attempt = 0; attempt < kSpawnTries && !candidates.empty(); ++attempt) {
        const SpawnSpot spot = sim.spots[static_cast<std::size_t>(candidates[static_cast<std::size_t>(sim.random.below(static_cast<int>(candidates.size())))])];
        if (!sim.roomAt(spot.lane, spot.s)) continue;
        GameObject* go = reuseOrMake();
        if (!go) return nullptr;
        LaneCar car;
        car.object = go;
        car.vehicle = go->getComponent<TrafficVehicle>();
        car.lane = spot.lane;
        car.s = spot.s;
        car.speed = network_->lanes[static_cast<std::size_t>(spot.lane)].speedLimitMps * 0.7f;
        // Chosen already here because the stop, leader and steering rules look at it before the
        // car reaches the lane's end; -1 would make it stop there.
        car.nextLane = sim.pickNext(spot.lane);
        car.rideHeightM = car.vehicle ? car.vehicle->rideHeightM() : 0.0f;
        car.position = network_->lanes[static_cast<std::size_t>(spot.lane)].pointAt(spot.s, &car.heading);
        go->transform().setPositionAndRotation(car.position + Vec3(0, car.rideHeightM, 0), Quat::lookRotation(car.heading));
        if (car.vehicle) car.vehicle->setPhysical(false, {}, 0.0f);
        sim.cars.push_back(car);
        sim.sortLanes();
        // A car asked for directly raises the target, so it is replaced like the others once it
        // despawns.
        if (liveVehicles() > sim.wanted) sim.wanted = liveVehicles();
        return go;
    }
    return nullptr;
}

GameObject* LaneTrafficManager::reuseOrMake() {
    while (!pool_.empty()) {
        Handle<GameObject> spare = pool_.back();
        pool_.pop_back();
        // Pooled cars destroyed meanwhile leave empty handles, which are dropped.
        if (!spare) continue;
        spare->setActive(true);
        return spare.get();
    }
    GameObject* go = makeVehicle ? makeVehicle(sim_->random.below(std::max(1, variants))) : PlainTrafficCar::create();
    if (go) go->addComponent<LaneTrafficAgent>()->manager = this;
    return go;
}

void LaneTrafficManager::recycle(LaneCar& car) {
    if (!car.object) return;
    // Built cars are kept for the next spawn: a car body costs far more to make than to keep.
    if (car.vehicle && car.physical) car.vehicle->setPhysical(false, {}, 0.0f);
    // The caller still has to erase the entry from cars, as fixedUpdate does.
    car.object->setActive(false);
    pool_.push_back(car.object);
}

float LaneTrafficManager::sensedGap(const LaneCar& car) const {
    // Near the player a car also looks out for what the lanes do not know of: other cars,
    // a car left standing, a wall.
    const Transform& t = car.object->transform();
    Vec3 ahead = t.forward();
    ahead = Vec3(ahead.x, 0.0f, ahead.z).normalized();
    // Starts just beyond the nose, so the ray does not begin inside the car's own body, and runs
    // level whatever the car's pitch.
    const Vec3 from = t.position() + Vec3(0, kProbeHeightM, 0) + ahead * (settings.halfLengthM + 0.1f);
    RaycastHit hit;
    const float range = settings.yieldLookAheadM + car.speed * kProbeSecondsAhead;
    if (!Physics::raycast(from, ahead, hit, range) || hit.normal.y > kGroundNormalY) return kInfinity;
    return hit.distance;
}

bool LaneTrafficManager::release(GameObject& car) {
    if (!sim_) return false;
    auto it = std::find_if(sim_->cars.begin(), sim_->cars.end(), [&](const LaneCar& c) { return c.object == &car; });
    if (it == sim_->cars.end()) return false;
    // A gliding car is handed over at its lane speed, so it does not stop dead on release.
    if (!it->physical && it->vehicle) it->vehicle->setPhysical(true, it->heading * it->speed, 0.0f);
    if (auto* agent = car.getComponent<LaneTrafficAgent>()) GameObject::destroy(agent);
    // Erased without pooling: the object lives on outside the traffic, and the lane lists are
    // rebuilt right after because the indices have shifted.
    sim_->cars.erase(it);
    sim_->sortLanes();
    return true;
}

void LaneTrafficManager::notifyHit(GameObject& car) {
    if (!sim_) return;
    for (LaneCar& c : sim_->cars)
        if (c.object == &car) {
            c.hit = true;
            c.standUntil = Time::time() + settings.hitStandSeconds;
        }
}

void LaneTrafficManager::onDisable() {
    if (!sim_) return;
    // No further step will drive them, so they are left with the same command a hit car gets.
    for (LaneCar& car : sim_->cars)
        if (car.physical && car.vehicle && car.object) car.vehicle->drive(0.0f, -1.0f, 1.0f);
}

// The order matters: dead handles and hidden cars go first, then the lane lists are rebuilt, then
// the cars move by them, and removals and refills come last.
void LaneTrafficManager::fixedUpdate() {
    if (!sim_) return;
    LaneSimulation& sim = *sim_;
    const double time = Time::time();
    const float dt = Time::fixedDeltaTime();
    std::erase_if(monitored_, [](const Handle<GameObject>& h) { return !h; });
    std::vector<Watcher> watchers;
    for (auto& m : monitored_) watchers.push_back({m->transform().position(), m->transform().forward(), true});
    for (auto& c : cameras)
        if (c) watchers.push_back({c->position(), c->forward(), false});
    // A car the game took away or hid is no longer traffic.
    std::erase_if(sim.cars, [](const LaneCar& c) { return !c.object || !c.object->activeInHierarchy(); });
    sim.sortLanes();

    const float nearSq = settings.nearRadiusM * settings.nearRadiusM;
    const float farSq = settings.farRadiusM * settings.farRadiusM;
    const float goneSq = settings.despawnRadiusM * settings.despawnRadiusM;
    // Two distances per car: cameras help decide which cars are physical, but only monitored
    // transforms decide despawning.
    std::vector<float> nearest(sim.cars.size(), kInfinity), nearestMonitored(sim.cars.size(), kInfinity);
    for (std::size_t i = 0; i < sim.cars.size(); ++i)
        for (const Watcher& w : watchers) {
            const float d = (w.position - sim.cars[i].position).sqrMagnitude();
            nearest[i] = std::min(nearest[i], d);
            if (w.monitored) nearestMonitored[i] = std::min(nearestMonitored[i], d);
        }
    // In a crowd only the nearest cars are physical, so the cost per car stays flat; a car
    // right by a watcher always is.
    float physicalSq = farSq;
    if (static_cast<int>(sim.cars.size()) > settings.maxPhysical) {
        std::vector<float> ranked = nearest;
        // ranked[maxPhysical] is the first car too many, and the strict comparison below shuts it
        // out. With a limit of 2 and squared distances 100, 400, 900 and 1600 the bound is 900,
        // leaving two cars, unless the clamp moves it.
        std::nth_element(ranked.begin(), ranked.begin() + settings.maxPhysical, ranked.end());
        physicalSq = std::clamp(ranked[static_cast<std::size_t>(settings.maxPhysical)],
                                settings.alwaysPhysicalRadiusM * settings.alwaysPhysicalRadiusM, farSq);
    }
    // Removal waits until after the loop, since cars, nearest and onLane share indices.
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < sim.cars.size(); ++i) {
        LaneCar& car = sim.cars[i];
        const float nearestSq = nearest[i];
        if (!monitored_.empty() && nearestMonitored[i] > goneSq) {
            gone.push_back(i);
            continue;
        }
        const bool standing = car.hit && time < car.standUntil;
        // Entry goes by the near radius and exit by the far one, so with far larger than near a
        // car at the edge does not flip back and forth.
        const bool close = nearestSq < (car.physical ? farSq : nearSq) && nearestSq < physicalSq;
        const bool wantPhysical = car.vehicle && (standing || car.hit || close);
        const TrafficLane* lane = &network_->lanes[static_cast<std::size_t>(car.lane)];
        if (wantPhysical && !car.physical) {
            car.vehicle->setPhysical(true, car.heading * car.speed, yawRateOnLane(*lane, car.s, car.speed));
            car.physical = true;
        } else if (!wantPhysical && car.physical) {
            // Read while the car is still physical: it takes over place, sideways offset and
            // speed, so gliding starts where the car is.
            sim.follow(car);
            car.vehicle->setPhysical(false, {}, 0.0f);
            car.physical = false;
        }
        if (car.physical) {
            sim.follow(car);
            lane = &network_->lanes[static_cast<std::size_t>(car.lane)];
            car.position = lane->pointAt(car.s, &car.heading);
            // Once the standing time is over the car drives on only if it is close enough to its
            // lane; otherwise it keeps braking and stays physical.
            if (car.hit && !standing && std::fabs(car.lateral) < kResumeLateralM) car.hit = false;
            if (car.hit) {
                car.vehicle->drive(0.0f, -1.0f, 1.0f);
                continue;
            }
            const float a = sim.acceleration(i, watchers, time, nullptr, sensedGap(car));
            // Pure pursuit of a point ahead on the way the car will take.
            const float look = std::max(6.0f, car.speed * 0.9f);
            Vec3 aim = lane->pointAt(car.s + look);
            if (car.s + look > lane->length() && car.nextLane >= 0)
                aim = network_->lanes[static_cast<std::size_t>(car.nextLane)].pointAt(car.s + look - lane->length());
            const Transform& t = car.object->transform();
            const Vec3 local = t.inverseTransformDirection(aim - t.position());
            // A bearing 35 degrees off or more is full steering; 7 degrees gives 0.2.
            const float steer = std::clamp(std::atan2(local.x, local.z) * kRad2Deg / 35.0f, -1.0f, 1.0f);
            // Nearly stopped with no leave to go: full braking keeps the car from creeping.
            const bool hold = a <= 0.0f && car.speed < 0.3f;
            // Scaled to between -1 and 1: full throttle at the configured acceleration, and
            // braking by the 9 m/s² that acceleration allows at most, so -4.5 gives -0.5.
            const float accel = hold ? -1.0f : (a > 0.0f ? a / settings.accelerationMps2 : a / 9.0f);
            car.vehicle->drive(steer, std::clamp(accel, -1.0f, 1.0f), hold ? 1.0f : 0.0f);
            continue;
        }
        bool hold = false;
        const float a = sim.acceleration(i, watchers, time, &hold);
        sim.glide(car, a, dt, hold);
        lane = &network_->lanes[static_cast<std::size_t>(car.lane)];
        car.position = lane->pointAt(car.s, &car.heading);
        const Vec3 side = Vec3::cross(Vec3::up(), car.heading) * car.lateral;
        car.object->transform().setPositionAndRotation(car.position + side + Vec3(0, car.rideHeightM, 0),
                                                      Quat::lookRotation(car.heading));
    }
    // From the back, so that removals do not shift the indices still to come: of 2 and 5, 5 goes
    // first.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        recycle(sim.cars[*it]);
        sim.cars.erase(sim.cars.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    // Stops at the first failure; the next step tries again.
    for (int refill = 0; refill < kRefillsPerStep && liveVehicles() < std::min(sim.wanted, settings.maxVehicles); ++refill)
        if (!spawnVehicle(-1, -1)) break;
}

}  // namespace skid
