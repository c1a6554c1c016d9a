#include "game/driving/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/driving/car_users.h"
#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "game/state/wallet.h"
#include "platform/debug.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
// A drift cycle, in seconds since it began: run-up, hand-brake flick, power slide, recovery.
constexpr float kFlickAt = 2.0f, kSlideAt = 2.4f, kRecoverAt = 4.2f, kCycleEnd = 6.6f;
// Part throttle: full gas from a standstill spins the wheels, which the scorer counts as sliding.
constexpr float kRunUpGas = 0.8f, kRecoverGas = 0.35f;
// A jump attempt that has not left the ground by then missed the ramp.
constexpr float kJumpTimeoutSeconds = 15.0f;
constexpr float kWaypointReachedMeters = 14.0f;
// Slower than this for this long is stuck: reset and head back.
constexpr float kStuckKmh = 4.0f, kStuckSeconds = 3.0f, kBackUpSeconds = 2.0f;
// Full lock this far off the target's bearing, degrees.
constexpr float kFullLockDegrees = 30.0f;
// Ground time before a flight counts as leaving the ramp (a fresh car drops onto its wheels).
constexpr float kGroundedBeforeJumpSeconds = 1.0f;
// Swipes given as the car leaves the ramp, every other frame: one alone turns too slowly.
constexpr int kSwipesPerJump = 2;
// Nitro on the run-up until this far from the ramp's top (about its foot), for a flight long
// enough to come round and land on the wheels; on the ramp it would make the wheels hop.
constexpr float kNitroUntilMetersFromTop = 26.0f;
// Between waypoints the car keeps below this, so it turns instead of sliding wide.
constexpr float kReturnSpeedKmh = 70.0f;

std::string format(const char* fmt, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, fmt, a, b, c, d);
    return buffer;
}

bool airborne(const VehicleController& car) { return car.groundedAll; }
}  // namespace

void Autopilot::lateUpdate() {
    if (!loader_) {
        GameObject* moveOn = GameObject::find("MoveOn");
        if (moveOn) loader_ = moveOn->getComponent<SelectCar>();
        if (!loader_) return;
    }
    if (!loader_->car || !loader_->inCar) return;
    VehicleController* car = loader_->car->getComponent<VehicleController>();
    if (!car) return;
    if (startCoins_ < 0) startCoins_ = wallet::coins();
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    phaseTime_ += dt;
    drive(*car, dt);
    report(*car, dt);
}

void Autopilot::enter(Phase phase) {
    // Nitro is for the jump's run-up only.
    if (loader_ && loader_->nitrous) loader_->nitrous->ExitNitro();
    phase_ = phase;
    phaseTime_ = 0.0f;
    waypoint_ = 0;
    swipes_ = 0;
    swipedLastFrame_ = false;
    groundedFor_ = 0.0f;
}

void Autopilot::drive(VehicleController& car, float dt) {
    car.gasInput = 1.0f;
    car.brakeInput = 0.0f;
    car.handbrakeInput = 0.0f;
    car.steerInput = 0.0f;
    if (backUpFor_ > 0.0f) {
        // Nose against something: brake on a standing car backs it up, turning away.
        backUpFor_ -= dt;
        car.gasInput = 0.0f;
        car.brakeInput = 1.0f;
        car.steerInput = 1.0f;
        if (backUpFor_ <= 0.0f) enter(Phase::Return);
        return;
    }
    switch (phase_) {
        case Phase::Jump: jump(car); break;
        case Phase::Drift: driftCycle(car); break;
        case Phase::Return: returnToJump(car); break;
    }
    // Also when stuck on its roof or side, where no wheel touches anything.
    stuckFor_ = car.speed < kStuckKmh ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ < kStuckSeconds) return;
    stuckFor_ = 0.0f;
    if (!airborne(car) && !backedUp_) {
        backedUp_ = true;
        backUpFor_ = kBackUpSeconds;
        Debug::log("autopilot: stuck, backing up");
        return;
    }
    backedUp_ = false;
    loader_->ResetCar();
    Debug::log("autopilot: stuck, reset the car");
    enter(Phase::Return);
}

void Autopilot::jump(VehicleController& car) {
    steerToward(car, route.rampTop);
    const bool inAir = airborne(car);
    if (nitro* tank = loader_->nitrous.get()) {
        const Vec3 toTop = route.rampTop - car.transform().position();
        if (!inAir && Vec2(toTop.x, toTop.z).magnitude() > kNitroUntilMetersFromTop)
            tank->ClickNitro();
        else
            tank->ExitNitro();
    }
    if (!inAir) groundedFor_ += Time::deltaTime();
    const bool leftRamp = inAir && groundedFor_ >= kGroundedBeforeJumpSeconds;
    if (leftRamp) {
        car.steerInput = 0.0f;
        // Up swipes as the car leaves the ramp tip its nose over into a flip.
        if (swipes_ < kSwipesPerJump && (swipes_ == 0 || !swipedLastFrame_)) {
            if (GameObject* camera = GameObject::find("Main Camera"))
                if (auto* stunts = camera->getComponent<SwipeControls>()) stunts->MyCallbackMethod(0);
            if (swipes_ == 0) Debug::log("autopilot: in the air, swipe up");
            ++swipes_;
            swipedLastFrame_ = true;
        } else {
            swipedLastFrame_ = false;
        }
    }
    if (swipes_ > 0 && !inAir) {
        ++jumps_;
        driftsThisLap_ = 0;
        enter(Phase::Drift);
    } else if (!inAir && phaseTime_ > kJumpTimeoutSeconds) {
        enter(Phase::Return);
    }
}

void Autopilot::driftCycle(VehicleController& car) {
    // Alternate the sense of the drifts so the car does not wander off in one direction.
    const float side = (driftsThisLap_ % 2 == 0) ? 1.0f : -1.0f;
    if (phaseTime_ < kFlickAt) {
        steerToward(car, route.driftArea);
        car.gasInput = kRunUpGas;
    } else if (phaseTime_ < kSlideAt) {
        car.steerInput = side;
        car.handbrakeInput = 1.0f;
    } else if (phaseTime_ < kRecoverAt) {
        car.steerInput = side;
    } else if (phaseTime_ < kCycleEnd) {
        // Straight and gentle, without wheel spin, so the gauge drains and the drift is banked.
        car.gasInput = kRecoverGas;
    } else if (++driftsThisLap_ >= route.driftsPerLap) {
        enter(Phase::Return);
    } else {
        phaseTime_ = 0.0f;
    }
}

void Autopilot::returnToJump(VehicleController& car) {
    if (waypoint_ >= route.runUp.size()) {
        enter(Phase::Jump);
        return;
    }
    const Vec3 target = route.runUp[waypoint_];
    steerToward(car, target);
    car.gasInput = car.speed > kReturnSpeedKmh ? 0.0f : 1.0f - 0.6f * std::fabs(car.steerInput);
    const Vec3 p = car.transform().position();
    if (Vec3::distance(Vec3(p.x, 0.0f, p.z), Vec3(target.x, 0.0f, target.z)) < kWaypointReachedMeters) ++waypoint_;
}

void Autopilot::steerToward(VehicleController& car, Vec3 target) const {
    const Vec3 local = car.transform().inverseTransformPoint(target);
    const float bearing = std::atan2(local.x, local.z) * kRad2Deg;
    car.steerInput = std::clamp(bearing / kFullLockDegrees, -1.0f, 1.0f);
}

void Autopilot::report(VehicleController& car, float dt) {
    const Vec3 p = car.transform().position();
    if (hasLast_) distance_ += Vec3::distance(p, last_);
    last_ = p;
    hasLast_ = true;
    topSpeed_ = std::max(topSpeed_, car.speed);
    int sliding = 0;
    for (auto& wheel : car.wheels())
        if (wheel && wheel->drift) ++sliding;
    if (sliding >= 2) driftSeconds_ += dt;
    sinceReport_ += dt;
    if (sinceReport_ < reportEverySeconds) return;
    sinceReport_ = 0.0f;
    std::string line = format("autopilot: t=%.1f s at (%.1f, %.1f), %.0f km/h", elapsed_, p.x, p.z, car.speed);
    line += format(", %.1f m up, gear %.0f", p.y, car.currentGear);
    if (sliding >= 2) line += ", sliding";
    if (airborne(car)) line += ", in the air";
    Debug::log(line);
}

int Autopilot::coinsEarned() const { return startCoins_ < 0 ? 0 : wallet::coins() - startCoins_; }

std::string Autopilot::summary() const {
    return format("autopilot: drove %.0f m, top speed %.0f km/h, slid %.1f s", distance_, topSpeed_, driftSeconds_) +
           format(", jumps %.0f, coins earned %.0f", jumps_, coinsEarned());
}

}  // namespace skid
