#include "game/traffic/way_diabler.h"

#include <algorithm>

#include "platform/physics.h"

namespace skid {

void wayDiabler::onTriggerEnter(Collider& other) {
    // The car's own collisions reach this object too; only the sphere's waypoints count.
    auto* point = other.getComponent<Waypoint>();
    if (!point) return;
    waypoints.emplace_back(point);
    count = static_cast<int>(waypoints.size());
    point->disabledForSpawn = true;
}

void wayDiabler::onTriggerExit(Collider& other) {
    auto* point = other.getComponent<Waypoint>();
    if (!point) return;
    const auto it = std::find(waypoints.begin(), waypoints.end(), point);
    if (it == waypoints.end()) return;
    waypoints.erase(it);
    count = static_cast<int>(waypoints.size());
    point->disabledForSpawn = false;
}

void wayDiabler::EnablingWaypointsOnSpawn() {
    transform().setParent(nullptr);
    if (auto* sphere = getComponent<SphereCollider>()) sphere->setEnabled(false);
    for (const Handle<Waypoint>& w : waypoints)
        if (w) w->disabledForSpawn = false;
    waypoints.clear();
    count = 0;
    GameObject::destroy(&gameObject());
}

}  // namespace skid
