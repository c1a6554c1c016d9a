// Collisions: the game's hooks, crash sound and damage.
#include <algorithm>

#include "controller_state.h"

namespace skid {

void VehicleController::onCollisionEnter(const Collision& collision) {
    onCollisionStay(collision);
    vehicleHooks().onCollision(*this, collision);
    const float relativeSpeed = collision.relativeVelocity.magnitude();
    // Light touches have already reached onCollision by now; from here on only a hit with
    // contacts, at minimumCollisionForce or faster, counts.
    if (collision.contacts.empty() || relativeSpeed < minimumCollisionForce) return;
    const float impulse = collision.impulse.magnitude();
    // With wreckImpulseNewtonSeconds at 8000, an impulse of 2000 adds 0.25; the floor of 1 avoids
    // dividing by zero.
    if (useDamage) damage = mathf::clamp01(damage + impulse / std::max(wreckImpulseNewtonSeconds, 1.0f));
    lastImpactSpeed = relativeSpeed;
    ++impacts;
    state_->sounds.crash(*this, relativeSpeed);
    vehicleHooks().onHardCollision(*this, collision);
}

void VehicleController::repair() { damage = 0.0f; }

}  // namespace skid
