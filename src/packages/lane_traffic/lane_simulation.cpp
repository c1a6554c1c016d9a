// Car following after the intelligent driver model: each car accelerates towards its lane's
// limit and brakes for whatever is nearest ahead of it, be it a car, a stop line or a watched car.
#include "lane_simulation.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
constexpr float kSpotSpacingM = 12.0f;
constexpr float kLeaderRangeM = 80.0f;
constexpr float kStopLookM = 60.0f;
constexpr float kYieldRangeM = 40.0f;
constexpr float kYieldHalfWidthM = 2.4f;
constexpr float kLateralFadeMps = 0.3f;
constexpr float kHardestBrakeMps2 = 9.0f;
}  // namespace

// The state moves by a fixed step and the scrambling works on a copy, so equal seeds give equal
// sequences, and a seed of 0 is as good as another.
std::uint64_t TrafficRandom::next() {
    // splitmix64: tiny, and the same on every platform.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void LaneSimulation::collectSpots() {
    spots.clear();
    for (std::size_t i = 0; i < network->lanes.size(); ++i) {
        const TrafficLane& lane = network->lanes[i];
        // Connectors have no road and get no spots, so no car is created in the middle of a
        // junction.
        if (lane.road < 0) continue;
        // A 40 m lane gets spots at 6, 18 and 30 m; a lane of 12 m or less gets none.
        for (float s = kSpotSpacingM * 0.5f; s < lane.length() - kSpotSpacingM * 0.5f; s += kSpotSpacingM)
            spots.push_back({static_cast<int>(i), s, lane.pointAt(s)});
    }
}

SignalState LaneSimulation::signal(int junction, int road, double time) const {
    if (junction < 0 || junction >= static_cast<int>(map->junctions.size())) return SignalState::Green;
    const TrafficJunction& j = map->junctions[static_cast<std::size_t>(junction)];
    const auto& phases = network->phases[static_cast<std::size_t>(junction)];
    if (!j.lights || road < 0 || road >= static_cast<int>(phases.size()) || phases[static_cast<std::size_t>(road)] < 0)
        return SignalState::Green;
    // With no road in the second phase nothing crosses, so the lights stay green.
    if (std::find(phases.begin(), phases.end(), 1) == phases.end()) return SignalState::Green;
    const double half = j.greenSeconds + j.amberSeconds + j.allRedSeconds;
    // Phase 1 runs half a cycle behind phase 0. With 10 s green, 3 s amber and 2 s all red, half
    // is 15: phase 0 is green from 0 to 10, phase 1 from 15 to 25, and both are red from 13 to 15.
    // A negative t means the road's half has not come yet.
    const double t = std::fmod(time + j.cycleOffsetSeconds, 2.0 * half) - phases[static_cast<std::size_t>(road)] * half;
    if (t >= 0.0 && t < j.greenSeconds) return SignalState::Green;
    if (t >= j.greenSeconds && t < j.greenSeconds + j.amberSeconds) return SignalState::Amber;
    return SignalState::Red;
}

int LaneSimulation::pickNext(int lane) {
    const auto& next = network->lanes[static_cast<std::size_t>(lane)].next;
    if (next.empty()) return -1;
    return next[static_cast<std::size_t>(random.below(static_cast<int>(next.size())))];
}

bool LaneSimulation::roomAt(int lane, float s) const {
    const Vec3 at = network->lanes[static_cast<std::size_t>(lane)].pointAt(s);
    const float keep = 2.0f * settings.halfLengthM + settings.standstillGapM + 4.0f;
    for (const LaneCar& car : cars) {
        if (car.lane == lane && std::fabs(car.s - s) < keep) return false;
        // Straight distance also catches cars on neighbouring lanes and connectors, which the
        // check along the lane cannot see.
        if ((car.position - at).sqrMagnitude() < keep * keep) return false;
    }
    return true;
}

// onLane holds indices into cars, so it must be rebuilt after cars are added, removed or
// reordered. slot is the car's place in its list, from which leader finds the next one ahead.
void LaneSimulation::sortLanes() {
    onLane.resize(network->lanes.size());
    for (auto& list : onLane) list.clear();
    junctionRoad.assign(map->junctions.size(), -1);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        onLane[static_cast<std::size_t>(cars[i].lane)].push_back(static_cast<int>(i));
        entered(cars[i].lane);
    }
    for (auto& list : onLane) {
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            return cars[static_cast<std::size_t>(a)].s < cars[static_cast<std::size_t>(b)].s;
        });
        for (std::size_t k = 0; k < list.size(); ++k) cars[static_cast<std::size_t>(list[k])].slot = static_cast<int>(k);
    }
}

void LaneSimulation::entered(int lane) {
    const TrafficLane& l = network->lanes[static_cast<std::size_t>(lane)];
    if (l.road >= 0 || l.junction < 0) return;
    int& inside = junctionRoad[static_cast<std::size_t>(l.junction)];
    // The first road to enter holds the junction and its later cars join it; a car from a second
    // road turns the mark to -2. Nothing clears it until sortLanes starts afresh.
    inside = (inside == -1 || inside == l.fromRoad) ? l.fromRoad : -2;
}

bool LaneSimulation::junctionBusy(int junction, int fromRoad) const {
    const int inside = junctionRoad[static_cast<std::size_t>(junction)];
    // Cars of the same road may follow each other in, while -2 matches no road and shuts out all.
    return inside != -1 && inside != fromRoad;
}

bool LaneSimulation::leader(std::size_t index, float rangeM, float& gap, float& leaderSpeed) const {
    const LaneCar& car = cars[index];
    const float carLength = 2.0f * settings.halfLengthM;
    const auto& here = onLane[static_cast<std::size_t>(car.lane)];
    if (car.slot + 1 < static_cast<int>(here.size())) {
        const LaneCar& ahead = cars[static_cast<std::size_t>(here[static_cast<std::size_t>(car.slot + 1)])];
        // s is taken at the car's middle, so half a length goes off for each of the two cars.
        gap = ahead.s - car.s - carLength;
        leaderSpeed = ahead.speed;
        return true;
    }
    float dist = network->lanes[static_cast<std::size_t>(car.lane)].length() - car.s;
    int lane = car.nextLane;
    for (int hop = 0; hop < 3 && lane >= 0 && dist < rangeM; ++hop) {
        const auto& list = onLane[static_cast<std::size_t>(lane)];
        if (!list.empty()) {
            const LaneCar& ahead = cars[static_cast<std::size_t>(list.front())];
            gap = dist + ahead.s - carLength;
            leaderSpeed = ahead.speed;
            return true;
        }
        const TrafficLane& l = network->lanes[static_cast<std::size_t>(lane)];
        dist += l.length();
        // Beyond the chosen next lane the search goes on only while there is a single way; at a
        // fork the car's later choice is not known yet.
        lane = l.next.size() == 1 ? l.next.front() : -1;
    }
    return false;
}

float LaneSimulation::stopLine(const LaneCar& car, double time) const {
    const TrafficLane& lane = network->lanes[static_cast<std::size_t>(car.lane)];
    const float dist = lane.length() - car.s;
    // Connectors have no line: a car already crossing carries on and clears the junction.
    if (lane.road < 0 || dist > kStopLookM) return kInfinity;
    if (car.nextLane < 0) return dist;  // nowhere to go on
    if (lane.junction < 0) return kInfinity;
    const TrafficJunction& j = map->junctions[static_cast<std::size_t>(lane.junction)];
    if (j.lights) {
        // Amber at 10 m/s with 2 m/s² of comfortable braking: stopping takes 25 m, so the car
        // stops if more than 26 m remain and otherwise goes on to the checks below.
        const SignalState shown = signal(lane.junction, lane.road, time);
        if (shown == SignalState::Red) return dist;
        // Amber: stop when that is still comfortable, else go on through.
        if (shown == SignalState::Amber && dist > car.speed * car.speed / (2.0f * settings.comfortableBrakeMps2) + 1.0f)
            return dist;
    }
    if (junctionBusy(lane.junction, lane.road)) return dist;
    // Never into the junction without room on the far side.
    const auto& way = network->lanes[static_cast<std::size_t>(car.nextLane)].next;
    // At a junction nextLane is the connector, so its next is the lane across. The first car there
    // must have gone a car length and the standstill gap, or this one would have to wait inside
    // the junction.
    if (!way.empty()) {
        const auto& beyond = onLane[static_cast<std::size_t>(way.front())];
        if (!beyond.empty() &&
            cars[static_cast<std::size_t>(beyond.front())].s < 2.0f * settings.halfLengthM + settings.standstillGapM)
            return dist;
    }
    return kInfinity;
}

float LaneSimulation::acceleration(std::size_t index, const std::vector<Watcher>& watchers, double time,
                                   bool* holdAtEnd, float sensedGapM) const {
    const LaneCar& car = cars[index];
    const LaneTrafficSettings& k = settings;
    const TrafficLane& lane = network->lanes[static_cast<std::size_t>(car.lane)];
    float limit = std::max(lane.speedLimitMps, 1.0f);
    if (lane.road >= 0 && lane.junction >= 0 && !map->junctions[static_cast<std::size_t>(lane.junction)].lights) {
        const float slow = k.junctionSpeedKmh / 3.6f;
        // The speed from which comfortable braking just reaches junction speed at the lane's end:
        // for 5 m/s, 2 m/s² and 50 m left, sqrt(25 + 200) = 15 m/s.
        limit = std::min(limit, std::sqrt(slow * slow + 2.0f * k.comfortableBrakeMps2 * (lane.length() - car.s)));
    }
    const float v = car.speed;
    const float free = 1.0f - std::pow(v / limit, 4.0f);
    // The strongest of the braking terms wins.
    float interaction = 0.0f;
    const auto brakeFor = [&](float gap, float otherSpeed) {
        // Wanted gap: standing distance, plus time gap, plus room to brake off the closing speed.
        // With 2 m, 1.5 s, both rates 2 m/s² and 10 m/s towards a standing obstacle it is 2 + 15 +
        // 25 = 42 m; a leader pulling away never takes it below 2 m.
        const float wanted = k.standstillGapM +
                             std::max(0.0f, v * k.timeGapSeconds +
                                                v * (v - otherSpeed) / (2.0f * std::sqrt(k.accelerationMps2 * k.comfortableBrakeMps2)));
        const float term = wanted / std::max(gap, 0.1f);
        interaction = std::max(interaction, term * term);
    };
    float gap = 0.0f, otherSpeed = 0.0f;
    if (leader(index, kLeaderRangeM, gap, otherSpeed)) brakeFor(gap, otherSpeed);
    if (sensedGapM < kInfinity) brakeFor(sensedGapM, 0.0f);
    const float line = stopLine(car, time);
    if (line < kInfinity) brakeFor(line - k.halfLengthM, 0.0f);
    // Only the stop line holds the car at the lane's end; cars and watchers merely slow it.
    if (holdAtEnd) *holdAtEnd = line < kInfinity;
    const Vec3 right = Vec3::cross(Vec3::up(), car.heading);
    for (const Watcher& w : watchers) {
        if (!w.monitored) continue;
        const Vec3 rel = w.position - car.position;
        if (rel.sqrMagnitude() > kYieldRangeM * kYieldRangeM) continue;
        const float ahead = Vec3::dot(rel, car.heading), side = Vec3::dot(rel, right);
        if (ahead > 0.0f && ahead < k.yieldLookAheadM + v && std::fabs(side) < kYieldHalfWidthM)
            brakeFor(ahead - 2.0f * k.halfLengthM, 0.0f);
    }
    return std::clamp(k.accelerationMps2 * (free - interaction), -kHardestBrakeMps2, k.accelerationMps2);
}

void LaneSimulation::glide(LaneCar& car, float a, float dt, bool holdAtEnd) {
    car.speed = std::max(0.0f, car.speed + a * dt);
    car.s += car.speed * dt;
    const float end = network->lanes[static_cast<std::size_t>(car.lane)].length();
    if (holdAtEnd && car.s > end) {
        // Told to stop too late to brake for it: it stands at the line rather than run it.
        car.s = end;
        car.speed = 0.0f;
    }
    for (int hop = 0; hop < 4; ++hop) {
        const float length = network->lanes[static_cast<std::size_t>(car.lane)].length();
        if (car.s <= length) break;
        if (car.nextLane < 0) {
            car.s = length;
            car.speed = 0.0f;
            break;
        }
        // The overshoot is carried over: 31 m on a 30 m lane becomes 1 m on the next, and several
        // short lanes can pass in one step.
        car.s -= length;
        car.lane = car.nextLane;
        // Marked at once, so cars handled later in this step already find the junction taken.
        entered(car.lane);
        car.nextLane = pickNext(car.lane);
    }
    car.lateral = car.lateral > 0.0f ? std::max(0.0f, car.lateral - kLateralFadeMps * dt)
                                     : std::min(0.0f, car.lateral + kLateralFadeMps * dt);
}

void LaneSimulation::follow(LaneCar& car) {
    const Vec3 at = car.object->transform().position();
    for (int hop = 0; hop < 2; ++hop) {
        const TrafficLane& lane = network->lanes[static_cast<std::size_t>(car.lane)];
        car.s = lane.project(at, &car.lateral);
        // project stops at the lane's end, so being within 5 cm of it counts as having passed; the
        // second round then places the car on the next lane.
        if (car.s < lane.length() - 0.05f || car.nextLane < 0) break;
        car.lane = car.nextLane;
        entered(car.lane);
        car.nextLane = pickNext(car.lane);
    }
    if (car.vehicle) car.speed = std::max(0.0f, Vec3::dot(car.vehicle->velocity(), car.heading));
}

}  // namespace skid
