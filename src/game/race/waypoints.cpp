/*
 * Builds, edits and measures an ordered list of route waypoints. New points go through append, and
 * at gives checked access by index, returning null outside the list. With useInreaseSpeed set,
 * awake records the waypoint speeds and update scales from that record each frame, so increaseX
 * does not compound.
 */
#include "game/race/waypoints.h"

#include "game/race/ai_checks.h"
#include "platform/debug.h"
#include "platform/resources.h"

namespace skid {

bool Waypoint::addWaypoint(bool cameraEditor) {
    Transform* parent = transform().parent();
    Waypoints_Holder* route = parent ? parent->gameObject().getComponent<Waypoints_Holder>() : nullptr;
    if (!route) {
        Debug::log("waypoint " + gameObject().name() + " is not under a route");
        return false;
    }
    return route->addwaypoint(cameraEditor);
}

// The ray starts at the waypoint and goes down, so ground above it is not found. A miss leaves
// both the position and the stored hit as they were.
bool Waypoint::ToGround() {
    RaycastHit ground;
    if (!Physics::raycast(transform().position(), Vec3::down(), ground, Physics::kMaxQueryDistance)) return false;
    hit = ground;
    transform().setPosition(ground.point);
    return true;
}

Waypoint* Waypoints_Holder::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return waypoints[static_cast<std::size_t>(index)].get();
}

// The pose is set after parenting, so it holds whatever the route's own transform is. The id is
// taken before the point joins the list and the name after, so the first point has id 0 and name
// w1.
Waypoint* Waypoints_Holder::append(Vec3 position, Quat rotation) {
    GameObject* go = wayinst.empty() ? nullptr : Resources::instantiate(wayinst);
    if (!go) go = GameObject::create();
    go->transform().setParent(&transform(), false);
    go->transform().setPositionAndRotation(position, rotation);
    auto* point = go->getComponent<Waypoint>();
    if (!point) point = go->addComponent<Waypoint>();
    point->id = count();
    waypoints.emplace_back(point);
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
    go->setName(std::string("w").append(std::to_string(count())));
    return point;
}

bool Waypoints_Holder::addwaypoint(bool editorcamera) {
    Vec3 position = transform().position();
    Quat rotation = transform().rotation();
    // Without the editor camera the new point lands exactly on the last one, ready to be moved;
    // otherwise it takes the route's own pose.
    if (!editorcamera && !waypoints.empty() && waypoints.back()) {
        position = waypoints.back()->transform().position();
        rotation = waypoints.back()->transform().rotation();
    }
    append(position, rotation);
    return true;
}

void Waypoints_Holder::checkRay(Vec3 pos) { append(pos, transform().rotation()); }

// Measures against each waypoint's own right axis, so rotations such as those from lookStart must
// be set first. A straight run gives 90 and sharper bends give less: 80 stays 80, and 100 folds to
// 80. The first point is measured from the last.
void Waypoints_Holder::nextAngleCalculate() {
    if (count() < 2) return;
    angles.assign(waypoints.size(), 0.0f);
    for (int i = 0; i < count(); ++i) {
        Waypoint* here = at(i);
        Waypoint* previous = at(i == 0 ? count() - 1 : i - 1);
        if (!here || !previous) continue;
        const Vec3 wayIn = previous->transform().position() - here->transform().position();
        // Right bends come out below 90 and left bends above; fold the left ones back below 90
        // so a bend is a bend whichever way it turns.
        const float angle = Vec3::angle(wayIn, here->transform().right());
        here->NextAngle = angle > 90.0f ? 180.0f - angle : angle;
        angles[static_cast<std::size_t>(i)] = here->NextAngle;
    }
}

void Waypoints_Holder::lookStart() {
    for (int i = 0; i < count(); ++i) {
        Waypoint* here = at(i);
        // The last waypoint wraps round to face the first; a lone waypoint would face itself and
        // is left alone.
        Waypoint* next = at((i + 1) % count());
        if (here && next && next != here) here->transform().lookAt(next->transform().position());
    }
}

void Waypoints_Holder::setChecks() {
    for (int i = 0; i < count(); ++i) {
        Waypoint* here = at(i);
        auto* checks = here ? here->getComponent<AIChecks>() : nullptr;
        if (!checks) continue;
        const bool last = i == count() - 1;
        // Without circleChecks the last link is null, which ends the chain.
        Waypoint* next = last ? (circleChecks ? at(0) : nullptr) : at(i + 1);
        checks->nextId = next ? next->getComponent<AIChecks>() : nullptr;
    }
}

void Waypoints_Holder::groundall() {
    for (auto& point : waypoints)
        if (point) point->ToGround();
}

void Waypoints_Holder::deleteallwaypoints() {
    for (auto& point : waypoints)
        if (point) GameObject::destroy(&point->gameObject());
    waypoints.clear();
}

void Waypoints_Holder::awake() {
    if (!useInreaseSpeed) return;
    speeds.clear();
    // An empty slot still gets an entry, so speeds and waypoints keep matching indices.
    for (auto& point : waypoints) speeds.push_back(point ? point->percentspeed : 100.0f);
}

void Waypoints_Holder::start() {
    if (groundAtStart) groundall();
}

void Waypoints_Holder::update() {
    if (!useInreaseSpeed) return;
    // Waypoints appended after awake have no recorded speed and keep their own.
    const std::size_t n = std::min(speeds.size(), waypoints.size());
    for (std::size_t i = 0; i < n; ++i)
        if (waypoints[i]) waypoints[i]->percentspeed = speeds[i] * increaseX;
}

}  // namespace skid
