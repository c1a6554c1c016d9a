#include "game/traffic/car_controller_zolto.h"

#include <cmath>

#include "game/traffic/traffic_layers.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegrees = 57.29578f;
/// The ground probe of the glide looks from this high above the car's origin, this far down, m.
constexpr float kProbeLiftM = 2.0f;
constexpr float kProbeLengthM = 6.0f;
}  // namespace

void CarControllerZolto::awake() {
    body_ = getComponent<Rigidbody>();
    for (int i = 0; i < 4; ++i)
        if (Transform* t = transform().find(kWheelNames[i])) wheels_[static_cast<std::size_t>(i)] = t->gameObject().getComponent<ZoltoWheel>();
    groundY_ = transform().position().y - rideHeightM();
}

float CarControllerZolto::rideHeightM() const {
    const float mass = body_ ? body_->mass() : 1000.0f;
    const float rest = std::fmin(mass * kGravity * 0.25f / springNPerM, suspensionTravelM);
    const Handle<ZoltoWheel>& w = wheels_[0];
    const float strutTop = w ? transform().inverseTransformPoint(w->transform().position()).y
                             : wheelRadiusM + suspensionTravelM - rest;
    // Resting, a wheel's ray is its full length less the spring's compression under a quarter of
    // the weight; the origin sits that far above the ground, less the strut's own height.
    return wheelRadiusM + suspensionTravelM - rest - strutTop;
}

float CarControllerZolto::CurrentSpeed() const {
    if (!physical_) return glideMps_ * 3.6f;
    if (!body_) return 0.0f;
    return Vec3::dot(body_->velocity(), transform().forward()) * 3.6f;
}

float CarControllerZolto::angularSpeed() const {
    if (!physical_) return std::fabs(yawRateDegrees_) / kDegrees;
    return body_ ? body_->angularVelocity().magnitude() : 0.0f;
}

void CarControllerZolto::Move(float steering, float accel, float footbrake, float handbrake) {
    steer_ = mathf::clamp(steering, -1.0f, 1.0f);
    accel_ = mathf::clamp01(accel);
    brake_ = mathf::clamp01(-std::fmin(footbrake, 0.0f));
    handbrake_ = mathf::clamp01(handbrake);
}

void CarControllerZolto::setPhysical(bool physical) {
    if (physical == physical_ || !body_) {
        physical_ = physical;
        return;
    }
    Transform& t = transform();
    if (physical) {
        // Back in the physics world: the body takes the glide's speed and turn.
        setBodyPresent(true);
        body_->setVelocity(t.forward() * glideMps_);
        body_->setAngularVelocity({0.0f, yawRateDegrees_ / kDegrees, 0.0f});
    } else {
        glideMps_ = std::fmax(Vec3::dot(body_->velocity(), t.forward()), 0.0f);
        yawRateDegrees_ = body_->angularVelocity().y * kDegrees;
        groundY_ = t.position().y - rideHeightM();
        probeWait_ = 0.0f;
        // Gliding, the car is out of the physics world altogether: nothing near can touch it.
        setBodyPresent(false);
        for (const Handle<ZoltoWheel>& w : wheels_)
            if (w) w->grounded = false;
    }
    physical_ = physical;
}

void CarControllerZolto::setBodyPresent(bool present) {
    body_->setEnabled(present);
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(present);
}

float CarControllerZolto::driveAcceleration(float forwardMps) const {
    float a = forwardMps < maxSpeedKmh / 3.6f ? accel_ * accelerationMps2 : 0.0f;
    const float stopping = brake_ * brakeMps2 + handbrake_ * handbrakeMps2;
    // Brakes hold a standing car instead of pushing it backwards.
    if (std::fabs(forwardMps) > 0.05f) a -= std::copysign(stopping, forwardMps);
    return a - forwardMps * dragPerSecond;
}

void CarControllerZolto::fixedUpdate() {
    const float dt = Time::deltaTime();
    if (!physical_)
        glide(dt);
    else if (Rigidbody* body = body_.get())
        stepPhysical(*body, dt);
}

void CarControllerZolto::glide(float dt) {
    glideMps_ = std::fmax(glideMps_ + driveAcceleration(glideMps_) * dt, 0.0f);
    // A bicycle model: the turn rate that the steered front axle gives at this speed.
    yawRateDegrees_ = glideMps_ * std::tan(steer_ * maxSteerDegrees / kDegrees) / wheelbaseM * kDegrees;
    Transform& t = transform();
    const Quat yaw = Quat::euler(0.0f, t.eulerAngles().y + yawRateDegrees_ * dt, 0.0f);
    Vec3 p = t.position() + (yaw * Vec3::forward()) * (glideMps_ * dt);
    probeWait_ -= dt;
    if (probeWait_ <= 0.0f) {
        probeWait_ = groundProbeSeconds;
        RaycastHit hit;
        if (Physics::raycast(p + Vec3::up() * kProbeLiftM, Vec3::down(), hit, kProbeLengthM, trafficLayers::groundMask()))
            groundY_ = hit.point.y;
    }
    p.y = groundY_ + rideHeightM();
    t.setPositionAndRotation(p, yaw);
}

}  // namespace skid
