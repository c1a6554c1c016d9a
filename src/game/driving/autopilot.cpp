#include "game/driving/autopilot.h"

#include <cstdio>

#include "game/driving/select_car.h"
#include "game/state/wallet.h"
#include "platform/debug.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
// The script, in seconds of game time since the car was found.
constexpr float kStraightUntil = 4.0f;
constexpr float kTurnUntil = 6.0f;
constexpr float kHandbrakeFrom = 6.0f, kHandbrakeUntil = 7.2f;
constexpr float kResetAt = 12.0f;

std::string format(const char* fmt, double a, double b, double c, double d) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, fmt, a, b, c, d);
    return buffer;
}
}  // namespace

void Autopilot::lateUpdate() {
    if (!loader_) {
        GameObject* moveOn = GameObject::find("MoveOn");
        if (moveOn) loader_ = moveOn->getComponent<SelectCar>();
        if (!loader_) return;
    }
    if (!loader_->car) return;
    if (startCoins_ < 0) startCoins_ = wallet::coins();
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    drive(elapsed_);

    const Vec3 p = loader_->car->transform().position();
    if (hasLast_) distance_ += Vec3::distance(p, last_);
    last_ = p;
    hasLast_ = true;
    if (VehicleController* car = loader_->car->getComponent<VehicleController>()) {
        topSpeed_ = std::max(topSpeed_, car->speed);
        int sliding = 0;
        for (auto& wheel : car->wheels())
            if (wheel && wheel->drift) ++sliding;
        if (sliding >= 2) driftSeconds_ += dt;
        sinceReport_ += dt;
        if (sinceReport_ >= reportEverySeconds) {
            sinceReport_ = 0.0f;
            std::string line = format("autopilot: t=%.1f s at (%.1f, %.1f), %.0f km/h", elapsed_, p.x, p.z, car->speed);
            line += format(", %.1f m up, gear %.0f", p.y, car->currentGear, 0, 0);
            if (sliding >= 2) line += ", sliding";
            Debug::log(line);
        }
    }
}

void Autopilot::drive(float t) {
    VehicleController* car = loader_->car->getComponent<VehicleController>();
    if (!car) return;
    car->gasInput = 1.0f;
    car->brakeInput = 0.0f;
    car->handbrakeInput = 0.0f;
    car->steerInput = 0.0f;
    if (t >= kStraightUntil && t < kTurnUntil) car->steerInput = 0.4f;
    if (t >= kHandbrakeFrom && t < kHandbrakeUntil) {
        car->steerInput = 1.0f;
        car->handbrakeInput = 1.0f;
        car->gasInput = 0.6f;
    }
    if (t >= kHandbrakeUntil) car->steerInput = -0.3f;  // a wide circle keeps the car on the map
    if (!resetDone_ && t >= kResetAt) {
        resetDone_ = true;
        loader_->ResetCar();
        ++resets_;
        Debug::log("autopilot: reset the car");
    }
}

int Autopilot::coinsEarned() const { return startCoins_ < 0 ? 0 : wallet::coins() - startCoins_; }

std::string Autopilot::summary() const {
    return format("autopilot: drove %.0f m, top speed %.0f km/h, slid %.1f s, resets %.0f", distance_, topSpeed_,
                  driftSeconds_, static_cast<double>(resets_)) +
           format(", coins earned %.0f", static_cast<double>(coinsEarned()), 0, 0, 0);
}

}  // namespace skid
