/*
 * Schedules its object's destruction once, then raises it every frame, about 90 units over the
 * default life.
 */
#include "game/scoring/floating_label.h"

#include "platform/time.h"

namespace skid {

void FloatingLabel::awake() { GameObject::destroy(&gameObject(), lifeSeconds); }

void FloatingLabel::update() {
    transform().setLocalPosition(transform().localPosition() + Vec3::up() * (risePerSecond * Time::deltaTime()));
}

}  // namespace skid
