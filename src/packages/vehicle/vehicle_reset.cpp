// Automatic reset of a car lying on its side or roof, and putting a car back on its wheels.
#include "controller_state.h"
#include "wheel_physics.h"

namespace skid {

namespace {
constexpr float kResetBelowKmh = 5.0f;
constexpr float kResetAfterSeconds = 3.0f;
constexpr float kLiftMeters = 1.1f;
}  // namespace

void ControllerState::stepAutoReset(VehicleController& car, float dt) {
    ControllerState& s = *car.state_;
    const Rigidbody* rb = car.body();
    // The roll is worked out only for a slow car: a moving one is never reset.
    const bool mayReset = VehicleSettings::instance().autoReset && rb && !rb->isKinematic() && car.speed < kResetBelowKmh;
    const float roll = mayReset ? car.transform().eulerAngles().z : 0.0f;
    const bool lyingOver = mayReset && roll > 60.0f && roll < 300.0f;
    if (!lyingOver) {
        s.overturnedSeconds = 0.0f;
        return;
    }
    s.overturnedSeconds += dt;
    if (s.overturnedSeconds <= kResetAfterSeconds) return;
    s.overturnedSeconds = 0.0f;
    if (vehicleHooks().onAutoReset(car)) return;
    car.putUpright();
}

void VehicleController::putUpright() {
    Transform& t = transform();
    const float yaw = t.eulerAngles().y;
    const Vec3 position = t.position() + Vec3::up() * kLiftMeters;
    const Quat rotation = Quat::euler(0.0f, yaw, 0.0f);
    if (Rigidbody* rb = body()) {
        rb->setVelocity(Vec3::zero());
        rb->setAngularVelocity(Vec3::zero());
    }
    t.setPositionAndRotation(position, rotation);
    state_->overturnedSeconds = 0.0f;
    state_->steerDegrees = 0.0f;
    for (const auto& w : wheels_)
        if (w) WheelPhysics::clear(*w);
}

}  // namespace skid
