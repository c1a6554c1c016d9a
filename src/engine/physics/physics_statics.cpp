// The Physics statics game code calls, forwarded to the current world's physics.
#include <algorithm>

#include "engine/physics/physics_world.h"
#include "platform/debug.h"

namespace skid {

namespace {

// Finds the running world's physics for the forwarders below. With no current world it logs an
// error naming the call in `what` and returns null, so each caller must test the pointer and
// choose its own fallback.
PhysicsWorld* physicsWorld(const char* what) {
    if (World* w = World::current()) return &w->physics();
    Debug::logError(std::string("Physics::") + what + " called with no running world");
    return nullptr;
}

}  // namespace

Vec3 Physics::gravity() {
    PhysicsWorld* p = physicsWorld("gravity");
    // With no world this falls back to 9.81 downward along y rather than zero, so the caller still
    // gets a usable vector.
    return p ? p->gravity() : Vec3{0.0f, -9.81f, 0.0f};
}

void Physics::setGravity(Vec3 metersPerSecondSquared) {
    // Without a world the value is dropped after the error is logged; nothing here keeps it for a
    // world started later.
    if (PhysicsWorld* p = physicsWorld("setGravity")) p->setGravity(metersPerSecondSquared);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = physicsWorld("ignoreLayerCollision")) p->setLayersIgnored(layerA, layerB, ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = physicsWorld("getIgnoreLayerCollision");
    // No world reads as "not ignored".
    return p && p->layersIgnored(layerA, layerB);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool queryTriggers) {
    PhysicsWorld* p = physicsWorld("raycast");
    // Cleared before the world is tested, so a call without one leaves no stale hit. `origin` is a
    // copy, so a caller may pass a point taken from this same `hit`.
    hit = {};
    return p && p->raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

void Physics::raycastEach(std::span<const RayQuery> rays, std::span<RaycastHit> hits, int layerMask,
                          bool queryTriggers) {
    PhysicsWorld* p = physicsWorld("raycastEach");
    // Resets the whole span, however many rays there are; without a world these empty hits are the
    // result.
    std::fill(hits.begin(), hits.end(), RaycastHit{});
    if (p) p->raycastEach(rays, hits, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
    PhysicsWorld* p = physicsWorld("raycastAll");
    // An empty list can mean either no hit or no world; only the logged error tells them apart.
    return p ? p->raycastAll(origin, direction, maxDistance, layerMask, queryTriggers) : std::vector<RaycastHit>{};
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         bool queryTriggers) {
    PhysicsWorld* p = physicsWorld("sphereCast");
    // As in raycast, a reused `hit` must not carry an earlier result when no world runs.
    hit = {};
    return p && p->sphereCast(origin, radius, direction, hit, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask, bool queryTriggers) {
    PhysicsWorld* p = physicsWorld("overlapSphere");
    return p ? p->overlapSphere(center, radius, layerMask, queryTriggers) : std::vector<Collider*>{};
}

void Physics::syncTransforms() {
    if (PhysicsWorld* p = physicsWorld("syncTransforms")) p->syncTransforms();
}

}  // namespace skid
