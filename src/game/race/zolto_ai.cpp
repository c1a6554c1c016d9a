/*
 * Drives a rival's car along a route, one step per frame. Each update hands the car the commands
 * computed a frame earlier, reads the speed back, then computes new ones in a fixed order: speed
 * limit, steering, waypoint change, forced stop, stuck check. Two indices run along the same
 * route: nWay is the waypoint steered at, nPass the one counted for progress, each with its own
 * distance threshold. Reaching WinScore sets goCarStop, which the following updates turn into
 * braking.
 */
#include "game/race/zolto_ai.h"

#include <cmath>

#include "game/race/waypoints.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr float kStoppedKmh = 2.0f;
constexpr float kRespawnLiftMeters = 1.1f;
// Stuck recovery waits until the rival has made this much progress, so the start does not count.
constexpr float kRecoverAfterProgress = 3.0f;
// While the next waypoint is less than 1000 m away, the distance costs less than one passed
// waypoint: 4 passed with 250 m to go scores 3.75.
constexpr float kProgressPerMeter = 1.0f / 1000.0f;
}  // namespace

float ZoltoAI::steerToward(Vec3 local, float gain, float speedKmh) {
    const float bearing = std::atan2(local.x, local.z) * kRad2Deg;
    // With a gain of 0.05, a target 10 degrees to the right gives 0.5, and 20 degrees or more
    // gives full lock.
    return mathf::clamp(bearing * gain, -1.0f, 1.0f) * (speedKmh < 0.0f ? -1.0f : 1.0f);
}

void ZoltoAI::redrawLimit(const Waypoint& point) {
    angleNow = point.NextAngle;
    // The bend test comes first, so the leader draws from the same bend range as everyone else.
    if (angleNow <= maxAngleLimite)
        maxSpeed = Random::range(minSpeedAtTurn, maxSpeedAtTurn);
    else if (position == 1)
        maxSpeed = Random::range(liderMinRandLimitSpeed, liderMaxRandLimitSpeed);
    else
        maxSpeed = Random::range(minRandLimitSpeed, maxRandLimitSpeed);
}

void ZoltoAI::awake() {
    car = getComponent<VehicleController>();
    if (!car) return;
    car->AiCar = this;
    car->AIController = true;
    if (!randomStats) return;
    car->highSpeedSteerAngleDegrees = Random::range(steeringMinAngle, steeringMaxAngle);
    startWait = Random::range(startWaitMin, startWaitMax);
    // Holds back all commands in update() until startWait has run out.
    waitStart = true;
}

void ZoltoAI::start() {
    spareWork();
    if (!moveWays || !wayHolder) return;
    if (Waypoint* pass = wayHolder->at(nPass)) target2 = &pass->transform();
    if (randomZPoint) {
        GameObject* point = GameObject::create("Zpoint " + gameObject().name());
        zPoint = &point->transform();
        // Must be set before aimAt(), which with random points only moves zPoint and leaves target
        // alone.
        target = zPoint;
    }
    aimAt(nWay);
}

void ZoltoAI::spareWork() {
    if (NoDamage && car) car->useDamage = false;
    if (!NoWheelRaycast && !NoWheelSlip && !NoWheelSmoke) return;
    Transform* holder = transform().find("Wheel Colliders");
    if (!holder) return;
    const std::vector<Transform*>& children = holder->children();
    // Wheels are paired with children by order, up to the shorter of the two lists; a child
    // without a VehicleWheel leaves its slot empty.
    for (std::size_t i = 0; i < wheels.size() && i < children.size(); ++i) {
        VehicleWheel* w = children[i]->gameObject().getComponent<VehicleWheel>();
        wheels[i] = w;
        if (!w) continue;
        if (NoWheelRaycast) w->noRays = true;
        if (NoWheelSlip) w->noSlip = true;
        if (NoWheelSmoke) w->noSmoke = true;
    }
}

void ZoltoAI::update() {
    const float dt = Time::deltaTime();
    if (!waitStart && car) {
        applyCommands(*car);
        speed = signedSpeedKmh(*car);
        if (limitSpeed && !goCarStop) holdLimit();
        if (moveTarget || moveWays) steerAtTarget();
        if (moveWays) followWays();
        // Comes after followWays(), which may set goCarStop in this very frame, so a car still
        // rolling forwards brakes at once instead of keeping the gas from holdLimit().
        if (goCarStop) {
            if (speed > kStoppedKmh) {
                accel = 0.0f;
                brake = 1.0f;
            } else {
                brake = 0.0f;
            }
        }
        recoverWhenStuck(dt);
    }
    if (!finishedRace) trackProgress();
    // The frame that uses up startWait still leaves waitStart set; the next one clears it, and
    // commands begin the frame after that.
    if (startWait > 0.0f)
        startWait -= dt;
    else
        waitStart = false;
}

void ZoltoAI::applyCommands(VehicleController& vehicle) const {
    if (drive) vehicle.gasInput = accel;
    vehicle.steerInput = steer;
    vehicle.brakeInput = brake;
}

float ZoltoAI::signedSpeedKmh(const VehicleController& vehicle) const {
    const Rigidbody* body = vehicle.body();
    if (!body) return vehicle.speed;
    const Vec3 velocity = body->velocity();
    // The magnitude includes sideways and vertical motion; only the sign comes from the forward
    // axis. Moving backwards at 10 m/s gives -36.
    const float kmh = velocity.magnitude() * 3.6f;
    return Vec3::dot(velocity, transform().forward()) < 0.0f ? -kmh : kmh;
}

// Gas is either full or off, so the speed hovers around maxSpeed instead of settling on it.
void ZoltoAI::holdLimit() {
    if (speed > maxSpeed) {
        accel = 0.0f;
        brake = brakeOnTurn && angleNow <= maxAngleLimite ? 1.0f : 0.0f;
    } else {
        accel = 1.0f;
        brake = 0.0f;
    }
}

void ZoltoAI::steerAtTarget() {
    if (!target) return;
    const Vec3 local = transform().inverseTransformPoint(target->position());
    angleY = std::atan2(local.x, local.z) * kRad2Deg;
    steer = steerToward(local, sensivity, speed);
}

void ZoltoAI::followWays() {
    if (!wayHolder || !target) return;
    distNow = Vec3::distance(transform().position(), target->position());
    if (distNow >= changeDist) return;
    const int last = wayHolder->count() - 1;
    // Advances one waypoint per frame at most. At the end of the route stopAfterLatestWaypoint is
    // tested first, so it wins when loopMove is set too.
    if (nWay < last) {
        ++nWay;
        if (changeSpeedByPos)
            if (Waypoint* next = wayHolder->at(nWay)) redrawLimit(*next);
        aimAt(nWay);
    } else if (stopAfterLatestWaypoint) {
        goCarStop = true;
        moveWays = false;
    } else if (!loopMove) {
        moveWays = false;
        moveTarget = false;
        target.reset();
    } else {
        nWay = 0;
        aimAt(0);
    }
}

void ZoltoAI::aimAt(int index) {
    Waypoint* point = wayHolder ? wayHolder->at(index) : nullptr;
    // An index outside the route keeps the previous target.
    if (!point) return;
    if (randomZPoint && zPoint)
        placeZPoint(*point);
    else
        target = &point->transform();
}

void ZoltoAI::placeZPoint(Waypoint& point) {
    // Mesh bounds are in the waypoint's local space, so zPoint becomes its child and the drawn
    // point is set as a local position, following the waypoint's rotation and scale.
    zPoint->setParent(&point.transform(), false);
    Vec3 local;
    if (auto* filter = point.getComponent<MeshFilter>(); filter && filter->mesh) {
        const Bounds box = filter->mesh->bounds();
        const Vec3 lo = box.min(), hi = box.max();
        local = {Random::range(lo.x, hi.x), Random::range(lo.y, hi.y), Random::range(lo.z, hi.z)};
    }
    zPoint->setLocalPosition(local);
    zPoint->setLocalRotation(Quat::identity());
}

void ZoltoAI::recoverWhenStuck(float dt) {
    // Three passed waypoints are not enough, because the distance still to go pulls the score
    // below 3; it takes a fourth.
    if (!useAutoReset || finishedRace || goCarStop || PositionScore <= kRecoverAfterProgress) return;
    // Speed is negative in reverse, so a car rolling backwards counts as slow however fast it
    // goes. Once inWater is set, the wait runs down at any speed, since Respawn() is what clears
    // it here.
    if (speed < minSpeedResp || inWater) {
        waitResp -= dt;
        if (waitResp <= 0.0f) Respawn();
    } else {
        waitResp = kRespawnWaitSeconds;
    }
}

void ZoltoAI::trackProgress() {
    if (!target2 || !wayHolder) return;
    distWayPosNow = Vec3::distance(transform().position(), target2->position());
    // Computed before the waypoint test below, so a waypoint passed now shows in the score from
    // the next frame.
    PositionScore = static_cast<float>(passedWay) - distWayPosNow * kProgressPerMeter;
    if (distWayPosNow < distWayPos) {
        if (nPass < wayHolder->count() - 1) {
            ++nPass;
            ++passedWay;
            if (Waypoint* next = wayHolder->at(nPass)) target2 = &next->transform();
        } else if (loopMove) {
            // The last waypoint counts like every other, so each lap adds one per waypoint.
            nPass = 0;
            ++passedWay;
            if (Waypoint* first = wayHolder->at(0)) target2 = &first->transform();
        }
    }
    if (PositionScore >= WinScore) {
        finishedRace = true;
        goCarStop = true;
        finishPlace = position;
        // The bonus lasts because update() stops calling trackProgress() once finishedRace is set;
        // another call would compute the score afresh without it.
        PositionScore += kFinishBonus;
        moveWays = false;
    }
}

void ZoltoAI::Respawn() {
    if (car)
        if (Rigidbody* body = car->body()) {
            body->setVelocity(Vec3::zero());
            body->setAngularVelocity(Vec3::zero());
        }
    inWater = false;
    // Reset before the route check, so a car without a route waits the full time again instead of
    // respawning every frame.
    waitResp = kRespawnWaitSeconds;
    if (!wayHolder || wayHolder->count() == 0) return;
    // From waypoint 0 this wraps to the last one. nWay itself stays, so the car drives on to the
    // same waypoint as before.
    Waypoint* back = wayHolder->at(nWay == 0 ? wayHolder->count() - 1 : nWay - 1);
    if (!back) return;
    const Vec3 at = back->transform().position() + Vec3::up() * kRespawnLiftMeters;
    // Facing the point aimed at; a rival without random targets faces its current waypoint.
    float heading = back->transform().eulerAngles().y;
    if (target) {
        const Vec3 look = target->position() - at;
        // A target straight above or below gives no heading, so the waypoint's own is kept. Only
        // the yaw is used, which sets the car down level.
        if (look.x != 0.0f || look.z != 0.0f) heading = Quat::lookRotation(look).eulerAngles().y;
    }
    transform().setPositionAndRotation(at, Quat::euler(0.0f, heading, 0.0f));
}

void ZoltoAI::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Water")) inWater = true;
}

}  // namespace skid
