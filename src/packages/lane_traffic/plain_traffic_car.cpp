// The package's plain traffic car, its light heads and the hit report of every managed car.
#include <algorithm>
#include <cmath>

#include "platform/lane_traffic.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

namespace {
constexpr float kMassKg = 1200.0f;
constexpr Vec3 kBodySize{1.8f, 1.4f, 4.4f};
constexpr float kClearanceM = 0.05f;
}  // namespace

GameObject* PlainTrafficCar::create(const std::string& name) {
    GameObject* go = GameObject::create(name);
    auto* body = go->addComponent<Rigidbody>();
    body->setMass(kMassKg);
    auto* box = go->addComponent<BoxCollider>();
    box->setSize(kBodySize);
    box->setCenter({0.0f, kBodySize.y * 0.5f + kClearanceM, 0.0f});
    // It is steered by its speed, not by friction on the road, and it rolls at the height it is
    // put at, just clear of the road: no ground contact to pay for.
    box->setMaterial({.friction = 0.0f, .bounciness = 0.0f});
    go->addComponent<PlainTrafficCar>();
    return go;
}

void PlainTrafficCar::setPhysical(bool physical, Vec3 velocity, float yawRate) {
    physical_ = physical;
    // Gliding, the car is out of the physics world altogether: moving it costs nothing there.
    auto* body = getComponent<Rigidbody>();
    if (body && physical) body->setEnabled(true);
    for (Collider* collider : gameObject().getComponentsInChildren<Collider>(true))
        if (!collider->isTrigger()) collider->setEnabled(physical);
    if (!body) return;
    if (!physical) {
        body->setEnabled(false);
        return;
    }
    body->setIsKinematic(false);
    body->setUseGravity(false);
    body->wakeUp();
    body->setVelocity(Vec3(velocity.x, 0.0f, velocity.z));
    body->setAngularVelocity({0.0f, yawRate, 0.0f});
}

void PlainTrafficCar::drive(float steer, float accel, float handbrake) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
    accel_ = std::clamp(accel, -1.0f, 1.0f);
    handbrake_ = std::clamp(handbrake, 0.0f, 1.0f);
}

Vec3 PlainTrafficCar::velocity() const {
    auto* body = getComponent<Rigidbody>();
    return body ? body->velocity() : Vec3();
}

float PlainTrafficCar::yawRate() const {
    auto* body = getComponent<Rigidbody>();
    return body ? body->angularVelocity().y : 0.0f;
}

void PlainTrafficCar::fixedUpdate() {
    auto* body = getComponent<Rigidbody>();
    if (!physical_ || !body) return;
    const float dt = Time::fixedDeltaTime();
    Vec3 forward = transform().forward();
    forward = Vec3(forward.x, 0.0f, forward.z).normalized();
    const Vec3 v = body->velocity();
    float along = Vec3::dot(v, forward);
    along += (accel_ >= 0.0f ? accel_ * accelerationMps2 : accel_ * brakeMps2) * dt;
    along = std::max(0.0f, along - handbrake_ * brakeMps2 * dt);
    const float yaw = along * std::tan(steer_ * maxSteerDegrees * kDeg2Rad) / wheelbaseM;
    body->setVelocity(forward * along);
    body->setAngularVelocity({0.0f, yaw, 0.0f});
    if (along > 0.0f) body->wakeUp();
}

void TrafficSignalHead::update() {
    if (!manager) return;
    const SignalState shown = manager->signal(junction, road);
    if (red) red->setActive(shown == SignalState::Red);
    if (amber) amber->setActive(shown == SignalState::Amber);
    if (green) green->setActive(shown == SignalState::Green);
}

void LaneTrafficAgent::onCollisionEnter(const Collision& collision) {
    if (!manager || !collision.rigidbody) return;
    if (collision.relativeVelocity.magnitude() >= hitSpeedMps) manager->notifyHit(gameObject());
}

}  // namespace skid
