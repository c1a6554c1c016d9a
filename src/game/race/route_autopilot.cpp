/*
 * Each late update turns the car's place on the route into steering, pedal and hand-brake inputs.
 * The waypoint index next_ is shared by nearly all steps: advance must move it on before
 * pointAhead and speedForBends start measuring from it. Drift flicks and the stop at the end of an
 * open route come after the ordinary pedals and overwrite them. A car that stays slow backs up
 * first, and is set back on the route if it sticks again soon after.
 */
#include "game/race/route_autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/race/waypoints.h"
#include "platform/debug.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr float kKmhPerMps = 3.6f;
// Slower than this for this long, once driving, is stuck: back onto the route.
constexpr float kStuckKmh = 4.0f, kStuckSeconds = 2.0f;
// The first time it is stuck it backs up this long; stuck again this soon after, it goes back
// onto the route.
constexpr float kBackUpSeconds = 1.5f, kBackUpAgainSeconds = 10.0f;
constexpr float kResetLiftM = 1.1f;
constexpr float kReportEverySeconds = 5.0f;
constexpr float kEndReachedM = 20.0f;
// A waypoint this close counts as passed even when the car runs wide of it.
constexpr float kPassedM = 6.0f;
// Brake only this far above the wanted speed; below it just lift.
constexpr float kBrakeMarginKmh = 6.0f;
// Drift flicks look this far ahead for the bend.
constexpr float kFlickLookM = 22.0f;

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

// Searches by tag and name only while a handle is unset. Legs and bends are measured between
// neighbouring waypoints, so a route with fewer than two gives null and the frame is skipped.
VehicleController* RouteAutopilot::playerCar() {
    if (!car_)
        if (GameObject* player = GameObject::findWithTag("Player")) car_ = player->getComponent<VehicleController>();
    if (!route)
        if (GameObject* holder = GameObject::find(routeName)) route = holder->getComponent<Waypoints_Holder>();
    return route && route->count() >= 2 ? car_.get() : nullptr;
}

void RouteAutopilot::lateUpdate() {
    VehicleController* car = playerCar();
    if (!car || !car->isActiveAndEnabled()) return;
    const Vec3 p = car->transform().position();
    // The first frame only records a position; otherwise the distance from the default last_ would
    // be added to the total.
    if (hasLast_) distance_ += Vec3::distance(p, last_);
    last_ = p;
    hasLast_ = true;
    sinceReport_ += Time::deltaTime();
    if (sinceReport_ >= kReportEverySeconds) {
        sinceReport_ = 0.0f;
        Debug::log("autopilot: heading for " + route->at(next_)->gameObject().name() + " at " +
                   std::to_string(static_cast<int>(car->speed)) + " km/h" + (car->AIController ? ", held" : ""));
    }
    if (car->AIController) {
        // Standing still while held is not being stuck, so the count starts again from zero on
        // release.
        stuckFor_ = 0.0f;
        return;
    }
    followRoute(*car, Time::deltaTime());
}

// Signed angle in radians between the leg into a waypoint and the leg out of it, both flattened to
// the ground. The two ends of an open route have only one leg and count as straight, as do
// waypoints lying on top of each other.
float RouteAutopilot::turnAt(int index) const {
    const int n = route->count();
    if (!loop && (index <= 0 || index >= n - 1)) return 0.0f;
    const Vec3 a = route->at((index - 1 + n) % n)->transform().position();
    const Vec3 b = route->at(index % n)->transform().position();
    const Vec3 c = route->at((index + 1) % n)->transform().position();
    const Vec3 in = flat(b - a), out = flat(c - b);
    if (in.magnitude() <= 0.0f || out.magnitude() <= 0.0f) return 0.0f;
    const float sign = Vec3::cross(in, out).y >= 0.0f ? 1.0f : -1.0f;
    return Vec3::angle(in, out) * kDeg2Rad * sign;
}

void RouteAutopilot::advance(Vec3 position) {
    const int n = route->count();
    // Several waypoints may be passed in one call, but no more than one lap, so closely packed
    // points cannot loop forever.
    for (int guard = 0; guard < n; ++guard) {
        if (!loop && next_ >= n - 1) return;
        const Vec3 b = route->at(next_)->transform().position();
        const Vec3 a = route->at((next_ - 1 + n) % n)->transform().position();
        // Beyond means past the line through b square to the leg from a: with a at z 0 and b at z
        // 10, a car at z 11 has passed however far it is to the side. The first waypoint of an
        // open route has no leg leading in, so only closeness counts there.
        const bool beyond = next_ > 0 || loop ? Vec3::dot(flat(position - b), flat(b - a)) > 0.0f : false;
        if (!beyond && Vec3::distance(flat(position), flat(b)) > kPassedM) return;
        next_ = (next_ + 1) % n;
    }
}

// Walks the route from the given point, using up the distance leg by leg. With 18 m to go and the
// next waypoint 5 m away, the result lies 13 m along the following leg.
Vec3 RouteAutopilot::pointAhead(Vec3 from, float metres) const {
    const int n = route->count();
    Vec3 p = from;
    int index = next_;
    for (int guard = 0; guard < n; ++guard) {
        const Vec3 w = route->at(index)->transform().position();
        const float d = Vec3::distance(flat(p), flat(w));
        if (d >= metres) return p + (w - p) * (metres / d);
        metres -= d;
        p = w;
        // Past the end of an open route the last leg is extended in a straight line, so there is
        // still a point to steer for.
        if (!loop && index == n - 1) return w + (w - route->at(n - 2)->transform().position()).normalized() * metres;
        index = (index + 1) % n;
    }
    return p;
}

float RouteAutopilot::speedForBends() const {
    const int n = route->count();
    const Vec3 here = car_->transform().position();
    float wanted = topSpeedKmh / kKmhPerMps;
    float along = Vec3::distance(flat(here), flat(route->at(next_)->transform().position()));
    Vec3 prev = route->at(next_)->transform().position();
    for (int k = 0; k < n && along < planAheadM; ++k) {
        const int index = (next_ + k) % n;
        if (!loop && next_ + k >= n) break;
        const Vec3 w = route->at(index)->transform().position();
        // The distance to the first waypoint is already in the sum, so legs are added only from
        // the second one on.
        along += k > 0 ? Vec3::distance(flat(prev), flat(w)) : 0.0f;
        prev = w;
        const float turn = std::fabs(turnAt(index));
        if (turn < 1e-3f) continue;
        const Vec3 nextPoint = route->at((index + 1) % n)->transform().position();
        const float legs = 0.5f * (Vec3::distance(flat(w), flat(route->at((index - 1 + n) % n)->transform().position())) +
                                   Vec3::distance(flat(w), flat(nextPoint)));
        // The bend is taken as an arc of radius legs / turn, and speed squared is acceleration
        // times radius: 20 m legs turning 0.5 rad give 40 m, and at 6.5 m/s² about 16 m/s.
        const float corner = std::sqrt(cornerAccel * legs / turn);
        // Braking distance raises what is allowed now: for that 16 m/s bend 50 m ahead, braking at
        // 6 m/s² allows about 29 m/s here. The lowest limit of the bends looked at wins.
        wanted = std::min(wanted, std::sqrt(corner * corner + 2.0f * brakeAccel * along));
    }
    return wanted;
}

void RouteAutopilot::followRoute(VehicleController& car, float dt) {
    if (backUpFor_ > 0.0f) {
        // Nose against something (a rival still waiting on the grid, a wall): brake on a standing
        // car backs it up, turned away, before trying again.
        backUpFor_ -= dt;
        car.gasInput = 0.0f;
        car.brakeInput = 1.0f;
        car.handbrakeInput = 0.0f;
        car.steerInput = -backUpSteer_;
        return;
    }
    const Vec3 p = car.transform().position();
    advance(p);
    const float speedMps = car.speed / kKmhPerMps;
    const Vec3 aim = pointAhead(p, lookAheadM + lookAheadPerMps * speedMps);
    const Vec3 local = car.transform().inverseTransformPoint(aim);
    const float bearing = std::atan2(local.x, local.z) * kRad2Deg;
    // Steering grows with the bearing: 11 degrees off with a full lock of 22 gives half steering,
    // and 22 or more gives full.
    car.steerInput = std::clamp(bearing / fullLockDegrees, -1.0f, 1.0f);
    car.handbrakeInput = 0.0f;
    car.boostInput = false;

    const float wantedKmh = speedForBends() * kKmhPerMps;
    if (car.speed > wantedKmh + kBrakeMarginKmh) {
        car.gasInput = 0.0f;
        car.brakeInput = 1.0f;
    } else {
        // Three bands: for a wanted 60 km/h, full gas up to 60, coasting to 66, braking above
        // that. The gap keeps the car from switching between gas and brake.
        car.gasInput = car.speed > wantedKmh ? 0.0f : 1.0f;
        car.brakeInput = 0.0f;
    }

    if (driftBends) {
        flickFor_ = std::max(0.0f, flickFor_ - dt);
        sinceFlick_ += dt;
        const Vec3 soon = car.transform().inverseTransformPoint(pointAhead(p, kFlickLookM));
        const float soonBearing = std::atan2(soon.x, soon.z) * kRad2Deg;
        // Spaced out, so each slide ends and its points are banked before the next.
        if (sinceFlick_ > flickGapSeconds && std::fabs(soonBearing) > flickTurnDegrees && car.speed > flickMinKmh) {
            flickFor_ = flickSeconds;
            sinceFlick_ = 0.0f;
        }
        // Overrides the pedals set above, so gas stays on through the slide even where the bend
        // speed asked for braking.
        if (flickFor_ > 0.0f) {
            car.handbrakeInput = 1.0f;
            car.gasInput = 1.0f;
            car.brakeInput = 0.0f;
        }
    }

    // At the end of an open route: stop there.
    const Vec3 end = route->at(route->count() - 1)->transform().position();
    // Returns before the stuck check, since a car parked at the finish would otherwise be put back
    // on the route.
    if (!loop && next_ == route->count() - 1 && Vec3::distance(flat(p), flat(end)) < kEndReachedM) {
        car.gasInput = 0.0f;
        car.brakeInput = car.speed > kStuckKmh ? 1.0f : 0.0f;
        car.handbrakeInput = 1.0f;
        stuckFor_ = 0.0f;
        return;
    }
    stuckFor_ = car.speed < kStuckKmh ? stuckFor_ + dt : 0.0f;
    sinceBackUp_ += dt;
    if (stuckFor_ < kStuckSeconds) return;
    stuckFor_ = 0.0f;
    // sinceBackUp_ starts huge, so the first time stuck leads to backing up. It stands still while
    // the car reverses, so the ten seconds run from the end of that.
    if (sinceBackUp_ > kBackUpAgainSeconds) {
        backUpFor_ = kBackUpSeconds;
        backUpSteer_ = car.steerInput >= 0.0f ? 1.0f : -1.0f;
        sinceBackUp_ = 0.0f;
        return;
    }
    putBackOnRoute(car);
}

// Puts the car above the waypoint behind next_, facing next_. Velocities are cleared first so the
// old motion does not carry over, and the waypoint's own rotation is used when the two points give
// no direction.
void RouteAutopilot::putBackOnRoute(VehicleController& car) {
    stuckFor_ = 0.0f;
    ++resets_;
    const int n = route->count();
    // Before the first waypoint of an open route there is none behind: start from the first.
    if (!loop && next_ == 0) next_ = 1;
    const Transform& back = route->at((next_ - 1 + n) % n)->transform();
    const Vec3 ahead = route->at(next_)->transform().position();
    const Vec3 at = back.position() + Vec3::up() * kResetLiftM;
    if (Rigidbody* body = car.body()) {
        body->setVelocity(Vec3::zero());
        body->setAngularVelocity(Vec3::zero());
    }
    const Vec3 look = flat(ahead - at);
    const Quat heading = look.magnitude() > 0.0f ? Quat::lookRotation(look) : back.rotation();
    car.transform().setPositionAndRotation(at, heading);
    Debug::log("autopilot: stuck, back on the route at " + back.gameObject().name());
}

}  // namespace skid
