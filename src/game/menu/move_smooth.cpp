#include "game/menu/move_smooth.h"

#include "platform/time.h"

namespace skid {

namespace {
/// Spherical interpolation of a position about the origin: the direction turns along the
/// great circle, the distance changes linearly.
Vec3 slerpPosition(Vec3 from, Vec3 to, float t) {
    const float a = from.magnitude(), b = to.magnitude();
    if (a < 1e-6f || b < 1e-6f) return Vec3::lerp(from, to, t);
    const Quat turn = Quat::slerp(Quat::identity(), Quat::fromToRotation(from, to), mathf::clamp01(t));
    return (turn * (from / a)) * mathf::lerp(a, b, t);
}
}  // namespace

void MoveSmooth::dampTowards(Transform& goal, float dt) {
    Transform& t = transform();
    t.setPosition(Vec3::smoothDamp(t.position(), goal.position(), yfloat, speed, dt));
    const Vec3 aim = goal.eulerAngles();
    // Damped the short way round, so a target passing north does not send the camera spinning.
    const float current = t.eulerAngles().y;
    const float yaw = mathf::smoothDamp(current, current + mathf::deltaAngle(current, aim.y), yfloat2, speed2, dt);
    t.setRotation(Quat::euler(aim.x, yaw, aim.z));
    if (!rigid) return;
    if (auto* body = goal.gameObject().getComponent<Rigidbody>()) {
        rigid->setVelocity(body->velocity());
        rigid->setAngularVelocity(body->angularVelocity());
    }
}

void MoveSmooth::update() {
    if (!target) return;
    Transform& t = transform();
    if (damp) dampTowards(*target, Time::deltaTime());
    if (lerp) t.setPosition(Vec3::lerp(t.position(), target->position(), speed));
    if (slerp) t.setPosition(slerpPosition(t.position(), target->position(), speed));
}

}  // namespace skid
