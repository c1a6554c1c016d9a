/*
 * Gathers road waypoints inside a box and draws one at random as a spawn point. collect() passes
 * those inside to consider(), which filters them, marks them with useByChecker and raises
 * goChecking; update() then draws once a frame until it hits a usable one. clear() takes the marks
 * off again, without which the same waypoints would be refused next time.
 */
#include "game/traffic/checker_box.h"

#include <cmath>

#include "game/traffic/waypoint_grid.h"
#include "platform/random.h"

namespace skid {

Waypoint* checkerBox::follower(const Waypoint& point) {
    Transform* parent = point.transform().parent();
    auto* route = parent ? parent->gameObject().getComponent<Waypoints_Holder>() : nullptr;
    if (!route || route->count() == 0) return nullptr;
    return point.id < route->count() - 1 ? route->at(point.id + 1) : route->at(0);
}

void checkerBox::collect(const WaypointGrid& roads) {
    const Transform& t = transform();
    const Vec3 half = size * 0.5f;
    // Half the diagonal of the box's plan, so its corners are reached however it is turned about
    // the vertical: 30 m by 30 m gives 42.4 m. The test in local axes then trims the circle to the
    // box.
    const float reach = std::sqrt(half.x * half.x + half.z * half.z);
    roads.forEachNear(t.position(), reach, [&](Waypoint& w) {
        const Vec3 local = t.inverseTransformPoint(w.transform().position());
        if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z) consider(w);
    });
}

void checkerBox::consider(Waypoint& point) {
    // Junctions are left free: a car spawned there would have to choose a branch at once.
    if (point.useByChecker || !point.Turns.empty()) return;
    if (!canSpawnMoveOutside) {
        const Waypoint* next = follower(point);
        if (!next || !Center) return;
        const Vec3 centre = Center->position();
        // Kept when the next waypoint is nearer to Center: 50 m followed by 45 m passes, 45 m
        // followed by 50 m or an equal distance does not.
        if (Vec3::distance(point.transform().position(), centre) <= Vec3::distance(next->transform().position(), centre))
            return;
    }
    waypoints.emplace_back(&point);
    count = static_cast<int>(waypoints.size());
    point.useByChecker = true;
    goChecking = true;
}

void checkerBox::update() {
    // clear() leaves goChecking as it is, so the empty test prevents a draw from a cleared list.
    if (!goChecking || waypoints.empty()) return;
    Waypoint* pick = waypoints[static_cast<std::size_t>(Random::range(0, count))].get();
    // A blocked or vanished candidate: draw again next frame.
    if (!pick || pick->disabledForSpawn) return;
    SpawnPoint = pick;
    nWay = pick->id;
    nholder = pick->holderId;
    goChecking = false;
}

void checkerBox::clear() {
    for (const Handle<Waypoint>& w : waypoints)
        if (w) w->useByChecker = false;
    SpawnPoint.reset();
    waypoints.clear();
    count = 0;
}

}  // namespace skid
