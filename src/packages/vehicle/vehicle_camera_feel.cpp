// The follow camera's sense of speed: a wider view and a longer lead as the car goes faster or
// boosts, and a shake that dies away after a hard landing or crash.
#include <algorithm>
#include <cmath>

#include "platform/vehicle.h"

namespace skid {

namespace {
// Below this the shake is gone for good, m.
constexpr float kStillShake = 1e-4f;
// The second axis shakes at an unrelated rate, so the motion never settles into a line.
constexpr float kUpOverRightRate = 1.37f;
constexpr float kUpPhase = 1.1f;

float easeShare(float dt, float rate) { return 1.0f - std::exp(-std::max(rate, 0.0f) * dt); }
}  // namespace

void VehicleCamera::easeFeel(const GameObject& car, float dt) {
    const auto* controller = car.getComponent<VehicleController>();
    const unsigned impacts = controller ? controller->impacts : 0;
    if (holdFeel) {
        // A rewind replays the motion, not its bumps: what it passes through is seen as handled.
        seenImpacts_ = impacts;
        shake_ = 0.0f;
        return;
    }
    const float speedTarget = controller ? mathf::clamp01(controller->speed / std::max(feel.fullSpeedKmh, 1.0f)) : 0.0f;
    const float boostTarget = controller && controller->boostInput && controller->canControl ? 1.0f : 0.0f;
    if (snap_) {
        speedShare_ = speedTarget;
        boostShare_ = boostTarget;
        seenImpacts_ = impacts;
        shake_ = 0.0f;
        return;
    }
    const float k = easeShare(dt, feel.easeRate);
    speedShare_ += (speedTarget - speedShare_) * k;
    boostShare_ += (boostTarget - boostShare_) * k;

    shake_ *= std::exp(-std::max(feel.shakeDecay, 0.0f) * dt);
    if (impacts != seenImpacts_) {
        seenImpacts_ = impacts;
        const float kick = (controller->lastImpactSpeed - feel.shakeFromImpact) * feel.shakePerImpact;
        shake_ = std::max(shake_, std::clamp(kick, 0.0f, feel.maxShake));
    }
    if (shake_ < kStillShake) shake_ = 0.0f;
    shakeClock_ = shake_ > 0.0f ? shakeClock_ + dt : 0.0f;
}

Vec3 VehicleCamera::shakeOffset() const {
    if (shake_ <= 0.0f) return Vec3::zero();
    const float phase = 2.0f * kPi * feel.shakeHz * shakeClock_;
    const Transform& self = transform();
    return (self.right() * std::sin(phase) + self.up() * std::sin(kUpOverRightRate * phase + kUpPhase)) * shake_;
}

float VehicleCamera::currentFieldOfView() const {
    if (mode == Mode::TopDown) return feel.fieldOfView;
    return feel.fieldOfView + feel.speedFieldOfView * speedShare_ + feel.nitroFieldOfView * boostShare_;
}

}  // namespace skid
