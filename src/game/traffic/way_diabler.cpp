/*
 * Keeps the disabledForSpawn flag set on road waypoints near the car. A timer in update calls
 * refresh, which compares the new set with the one held; EnablingWaypointsOnSpawn ends this and
 * clears the flags still held.
 */
#include "game/traffic/way_diabler.h"

#include <algorithm>

#include "game/traffic/zolto_fast_traffic.h"
#include "platform/time.h"

namespace skid {

void wayDiabler::update() {
    wait_ -= Time::deltaTime();
    if (wait_ > 0.0f) return;
    wait_ = refreshSeconds;
    refresh();
}

void wayDiabler::refresh() {
    if (!trafficManager) return;
    const Vec3 centre = transform().position();
    std::vector<Handle<Waypoint>> inside;
    // The grid hands over whole cells, so the true distance, height included, is tested here.
    trafficManager->roads().forEachNear(centre, radius, [&](Waypoint& w) {
        if (Vec3::distance(w.transform().position(), centre) <= radius) inside.emplace_back(&w);
    });
    for (const Handle<Waypoint>& w : waypoints)
        if (w && std::find(inside.begin(), inside.end(), w) == inside.end()) w->disabledForSpawn = false;
    // Waypoints that stayed inside are marked again too, because another sphere leaving them
    // clears the same flag.
    for (const Handle<Waypoint>& w : inside) w->disabledForSpawn = true;
    waypoints = std::move(inside);
    count = static_cast<int>(waypoints.size());
}

void wayDiabler::releaseAll() {
    for (const Handle<Waypoint>& w : waypoints)
        if (w) w->disabledForSpawn = false;
    waypoints.clear();
    count = 0;
}

void wayDiabler::EnablingWaypointsOnSpawn() {
    transform().setParent(nullptr);
    setEnabled(false);
    releaseAll();
    GameObject::destroy(&gameObject());
}

}  // namespace skid
