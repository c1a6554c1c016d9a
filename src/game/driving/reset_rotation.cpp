#include "game/driving/reset_rotation.h"

#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

void ResetRotation::start() {
    // A car placed on its roof gets the full wait too.
    lastOkTime = static_cast<float>(Time::time());
}

void ResetRotation::update() {
    const float now = static_cast<float>(Time::time());
    Transform& t = transform();
    const Rigidbody* body = getComponent<Rigidbody>();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    if (t.up().y > 0.0f || speed > velocityThreshold) lastOkTime = now;
    if (now <= lastOkTime + waitTime) return;
    // Heading kept, roll and pitch removed; repeats each frame until the car is upright again.
    t.setPositionAndRotation(t.position() + Vec3::up() * kLiftMeters, Quat::lookRotation(t.forward(), Vec3::up()));
}

}  // namespace skid
