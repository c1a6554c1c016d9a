/*
 * Saves the camera's position when it is enabled, damps it towards a goal point each frame, and
 * within `changeNext` of that point switches this object off and the next camera on. Being
 * disabled puts the camera back where it was saved, ready for another run.
 */
#include "game/menu/move_z.h"

#include "platform/time.h"

namespace skid {

void MoveZ::onEnable() {
    // The zero vector stands for nothing saved yet, so later enables keep the first position.
    if (savedPos == Vec3::zero()) savedPos = transform().position();
}

void MoveZ::onDisable() {
    if (savedPos == Vec3::zero()) return;
    transform().setPosition(savedPos);
    // The next glide starts from rest, as the first one did.
    hY = Vec3::zero();
}

Vec3 MoveZ::goalPoint() const {
    const Vec3 own = transform().position();
    // If several axes are chosen the last one wins, Z over Y over X; with none the point is the
    // origin.
    Vec3 point = Vec3::zero();
    if (goalX) point = {goal, own.y, own.z};
    if (goalY) point = {own.x, goal, own.z};
    if (goalZ) point = {own.x, own.y, goal};
    return point;
}

void MoveZ::update() {
    const Vec3 point = goalPoint();
    Transform& t = transform();
    t.setPosition(Vec3::smoothDamp(t.position(), point, hY, speed, Time::deltaTime()));
    if (Vec3::distance(t.position(), point) >= changeNext) return;
    gameObject().setActive(false);
    if (NextCam) NextCam->setActive(true);
}

}  // namespace skid
