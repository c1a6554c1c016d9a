/*
 * Returns loosened props to their starting pose after a delay, and pushes a body along a camera's
 * view.
 */
#include "game/driving/physics_helpers.h"

namespace skid {

// Records the pose that settle restores, then switches itself off so that a later enable can start
// the countdown.
void AwakeFreeze::awake() {
    if (!col) col = getComponent<Collider>();
    if (col) col->setIsTrigger(true);
    position_ = transform().position();
    eulerAngles_ = transform().eulerAngles();
    setEnabled(false);
}

void AwakeFreeze::onEnable() {
    if (goingToDestroy) startSequence(settle());
}

Sequence AwakeFreeze::settle() {
    co_await waitSeconds(DestorWait);
    transform().setPositionAndRotation(position_, Quat::euler(eulerAngles_));
    if (auto* body = getComponent<Rigidbody>()) GameObject::destroy(body);
    if (col) col->setIsTrigger(true);
    setEnabled(false);
}

void controlTest::fixedUpdate() {
    if (go && rigid && cam) rigid->addForce(cam->transform().forward() * speed, ForceMode::Force);
}

}  // namespace skid
