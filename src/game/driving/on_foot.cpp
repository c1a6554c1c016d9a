#include "game/driving/on_foot.h"

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace skid {

void OnFootCharacter::update() {
    const float dt = Time::deltaTime();
    float walk = Input::getAxis("Vertical");
    float turn = Input::getAxis("Horizontal");
    if (Input::getKey(Key::W) || Input::getKey(Key::Up)) walk = 1.0f;
    if (Input::getKey(Key::S) || Input::getKey(Key::Down)) walk = -1.0f;
    if (Input::getKey(Key::A) || Input::getKey(Key::Left)) turn = -1.0f;
    if (Input::getKey(Key::D) || Input::getKey(Key::Right)) turn = 1.0f;

    Transform& t = transform();
    t.rotate({0.0f, turn * turnDegreesPerSecond * dt, 0.0f}, Transform::Space::World);
    Vec3 p = t.position() + t.forward() * (walk * walkSpeed * dt);
    // Stand on whatever is below, so slopes and kerbs are followed. The figure itself sits on
    // the ignore-raycast layer, and water is walked into rather than on.
    RaycastHit hit;
    const int ground = ~((1 << layers::kWater) | (1 << layers::kIgnoreRaycast));
    if (Physics::raycast(p + Vec3::up() * probeHeight, Vec3::down(), hit, probeHeight * 3.0f, ground)) p.y = hit.point.y;
    t.setPosition(p);
}

}  // namespace skid
