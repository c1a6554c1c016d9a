#include "game/garage/walk_to_click.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

namespace {
bool steeredByHand() {
    return Input::getAxis("Horizontal") != 0.0f || Input::getAxis("Vertical") != 0.0f || Input::getKey(Key::Up) ||
           Input::getKey(Key::Down) || Input::getKey(Key::Left) || Input::getKey(Key::Right) || Input::getKey(Key::W) ||
           Input::getKey(Key::A) || Input::getKey(Key::S) || Input::getKey(Key::D);
}
}  // namespace

void WalkToClick::walkTo(Vec3 spot) {
    target_ = {spot.x, transform().position().y, spot.z};
    walking_ = true;
}

void WalkToClick::update() {
    // A press on a button is the button's, not a walk.
    if (Input::pointerDown()) {
        pressedAt_ = Input::pointerPosition();
        pressOnScene_ = !EventSystem::isPointerOverUi();
    }
    if (Input::pointerUp() && pressOnScene_ && Vec2::distance(Input::pointerPosition(), pressedAt_) <= clickSlopPx)
        takeClick(Input::pointerPosition());
    if (steeredByHand()) walking_ = false;
    if (!walking_) return;

    Transform& t = transform();
    const Vec3 to = target_ - t.position();
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance <= arriveM) {
        walking_ = false;
        return;
    }
    const float dt = Time::deltaTime();
    const float heading = std::atan2(to.x, to.z) * kRad2Deg;
    const float turn = std::fmod(heading - t.eulerAngles().y + 540.0f, 360.0f) - 180.0f;
    const float step = turnDegreesPerSecond * dt;
    t.rotate({0.0f, std::clamp(turn, -step, step), 0.0f}, Transform::Space::World);
    // Walks once it faces the spot roughly, so it never wanders off in a wide arc.
    if (std::fabs(turn) < 45.0f) t.setPosition(t.position() + to * (std::min(walkSpeed * dt, distance) / distance));
}

void WalkToClick::takeClick(Vec2 pointer) {
    if (!view) return;
    const Vec2 screen = Canvas::screenSize();
    Vec3 origin, direction;
    view->viewportPointToRay({pointer.x / screen.x, pointer.y / screen.y}, origin, direction);
    RaycastHit hit;
    // The figure and its detector sit on the ignore-raycast layer, so the ray passes them.
    const int scene = ~(1 << layers::kIgnoreRaycast);
    if (Physics::raycast(origin, direction, hit, view->farClip, scene, true) && hit.collider &&
        hit.collider->gameObject().compareTag("Car")) {
        const Transform& car = hit.collider->transform();
        walkTo(car.position() + car.forward() * standOffM);
        return;
    }
    // Otherwise where the ray meets the floor, when it goes down at all.
    const float floorY = transform().position().y;
    if (direction.y >= -1e-4f) return;
    const float along = (floorY - origin.y) / direction.y;
    walkTo(origin + direction * along);
}

}  // namespace skid
