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

void wayDiabler::releaseAll() {
    for (const Handle<Waypoint>& w : waypoints)
        if (w) w->disabledForSpawn = false;
    waypoints.clear();
    count = 0;
}

void wayDiabler::EnablingWaypointsOnSpawn() {
    transform().setParent(nullptr);
    if (auto* sphere = getComponent<SphereCollider>()) sphere->setEnabled(false);
    releaseAll();
    GameObject::destroy(&gameObject());
}

void wayDiabler::setSensing(bool on) {
    auto* sphere = getComponent<SphereCollider>();
    if (!sphere || sphere->enabled() == on) return;
    // Switching the sphere off reports its exits; what it held by hand goes before it comes on.
    if (on) releaseAll();
    sphere->setEnabled(on);
}

void wayDiabler::holdOnly(Waypoint* behind, Waypoint* ahead) {
    releaseAll();
    for (Waypoint* w : {behind, ahead})
        if (w && std::find(waypoints.begin(), waypoints.end(), w) == waypoints.end()) {
            waypoints.emplace_back(w);
            w->disabledForSpawn = true;
        }
    count = static_cast<int>(waypoints.size());
}

}  // namespace skid
