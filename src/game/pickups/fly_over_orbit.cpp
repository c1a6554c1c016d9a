/*
 * Turns and lifts the rig each frame, and puts it back to the local pose stored in awake()
 * whenever it is enabled.
 */
#include "game/pickups/fly_over_orbit.h"

#include "platform/time.h"

namespace skid {

void FlyOverOrbit::awake() {
    startPosition_ = transform().localPosition();
    startRotation_ = transform().localRotation();
}

void FlyOverOrbit::onEnable() {
    transform().setLocalPosition(startPosition_);
    transform().setLocalRotation(startRotation_);
}

void FlyOverOrbit::update() {
    const float dt = Time::deltaTime();
    // World space keeps the axis vertical even if the rig is tilted. At 25 degrees per second a
    // full circle takes 14.4 s.
    transform().rotate({0.0f, degreesPerSecond * dt, 0.0f}, Transform::Space::World);
    transform().translate(Vec3::up() * (riseMetersPerSecond * dt), Transform::Space::World);
}

}  // namespace skid
