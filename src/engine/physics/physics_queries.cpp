// Scene queries: rays, sphere sweeps and sphere overlaps, filtered by layer mask and trigger flag.
// Each first takes in what game code changed to bodies, triggers and colliders.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast.h"
#include "platform/debug.h"

namespace skid {

namespace {

// The mask goes through an unsigned type so that shifting down layer 31 brings in no sign bits. A
// mask of 8 passes layer 3 alone, and -1 passes every layer.
bool passes(const ColliderRecord& c, int layerMask, bool triggers) {
    const auto bits = static_cast<std::uint32_t>(layerMask);
    return ((bits >> c.collider->gameObject().layer()) & 1u) != 0 && (triggers || !c.collider->isTrigger());
}

// A broadphase candidate worth testing: a standalone collider that passes, or a body with a
// child that does (a car's rays skip the car itself here, before any shape test).
bool candidate(const btBroadphaseProxy* proxy, int layerMask, bool triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const ColliderRecord* c = colliderOf(object)) return passes(*c, layerMask, triggers);
    if (const BodyRecord* b = bodyOf(object))
        for (const ColliderRecord* c : b->children)
            if (passes(*c, layerMask, triggers)) return true;
    return false;
}

// Bullet reports a compound child's index as the "triangle" of the hit.
ColliderRecord* hitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    return colliderAt(object, info ? info->m_triangleIndex : -1);
}

// A fraction runs from 0 at the start of the query to 1 at its end.
struct Hit {
    ColliderRecord* collider = nullptr;
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    int triangle = -1;
};

// For a compound child the same Bullet field holds the child index, so it counts as a triangle
// just for concave shapes; others get -1.
int triangleOf(const ColliderRecord& c, const btCollisionWorld::LocalShapeInfo* info) {
    return c.geometry.concave && info ? info->m_triangleIndex : -1;
}

// Works in two ways: with a null list it keeps the single nearest hit in best, otherwise it
// gathers one hit per collider into the list and leaves best alone.
struct RayProbe final : btCollisionWorld::RayResultCallback {
    RayProbe(int mask, bool withTriggers, std::vector<Hit>* everyHit, const BodyRecord* skipped = nullptr)
        : layerMask(mask), triggers(withTriggers), all(everyHit), skip(skipped) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Comparing the body behind the proxy leaves out the whole body at once, with every child
        // collider it has.
        if (skip && bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) == skip) return false;
        return candidate(proxy, layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = hitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // needsCollision lets a compound through when any child passes, so the child that was
        // really hit is tested again here. In nearest mode a hit at an equal fraction is refused
        // too, and the first one stays.
        if (!c || !passes(*c, layerMask, triggers) || (!all && r.m_hitFraction >= m_closestHitFraction))
            return m_closestHitFraction;
        // Bullet says whether the normal is already in world space; a local one still has to be
        // rotated by the object's pose.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{c, r.m_hitFraction, {0, 0, 0}, normal, triangleOf(*c, r.m_localShapeInfo)};
        if (all) {
            // Keep the nearest hit per collider: a closed mesh is crossed twice.
            auto it = std::find_if(all->begin(), all->end(), [&](const Hit& x) { return x.collider == c; });
            if (it == all->end()) all->push_back(h);
            else if (h.fraction < it->fraction) *it = h;
            // The fraction is returned unchanged, so the ray keeps its full length and colliders
            // behind this one are still reported.
            return m_closestHitFraction;
        }
        best = h;
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so anything further away can be skipped from here on.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    int layerMask;
    bool triggers;
    std::vector<Hit>* all;
    const BodyRecord* skip;
    Hit best;
};

// Finds the texture coordinate at a world point on a triangle by weighting its three corners. The
// collider must be a mesh because of the cast, which the PhysicsWorld method of the same name
// checks first. Without one UV per vertex, or without a valid triangle, the result is zero.
Vec2 textureCoordAt(const ColliderRecord& c, int triangle, const btVector3& point) {
    const auto& meshCollider = static_cast<const MeshCollider&>(*c.collider);
    const Mesh* mesh = meshCollider.mesh().get();
    const auto& idx = c.geometry.indices;
    if (!mesh || mesh->uv.size() != mesh->vertices.size() || triangle < 0) return {};
    if (std::size_t(triangle) * 3 + 2 >= idx.size()) return {};
    const btTransform& pose = c.object.getWorldTransform();
    btVector3 v[3];
    Vec2 uv[3];
    for (int k = 0; k < 3; ++k) {
        const int i = idx[std::size_t(triangle) * 3 + k];
        // The indices come from the built geometry but the UVs from the mesh set now, so an index
        // may lie beyond the end after a mesh change.
        if (std::size_t(i) >= mesh->uv.size()) return {};
        // Three numbers per vertex, already scaled by buildMesh, so the pose adds just rotation
        // and position.
        const btScalar* p = &c.geometry.vertices[std::size_t(i) * 3];
        v[k] = pose * btVector3(p[0], p[1], p[2]);
        uv[k] = mesh->uv[i];
    }
    // Barycentric weights of the point in the triangle.
    const btVector3 e1 = v[1] - v[0], e2 = v[2] - v[0], d = point - v[0];
    const btScalar d11 = e1.dot(e1), d12 = e1.dot(e2), d22 = e2.dot(e2), dp1 = d.dot(e1), dp2 = d.dot(e2);
    const btScalar det = d11 * d22 - d12 * d12;
    // The determinant is the square of twice the triangle's area, so this catches slivers below
    // about half a square millimetre, where the division would blow up.
    if (std::fabs(det) < btScalar(1e-12)) return uv[0];
    // With corners (0,0,0), (1,0,0) and (0,1,0) and the point (0.25, 0.5, 0), d11 and d22 are 1
    // and d12 is 0. That gives w1 = 0.25, w2 = 0.5 and w0 = 0.25.
    const btScalar w1 = (d22 * dp1 - d12 * dp2) / det;
    const btScalar w2 = (d11 * dp2 - d12 * dp1) / det;
    const btScalar w0 = 1 - w1 - w2;
    return uv[0] * w0 + uv[1] * w1 + uv[2] * w2;
}

RaycastHit toRaycastHit(const Hit& h, float distance) {
    RaycastHit hit;
    hit.point = toVec3(h.point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    hit.normal = toVec3(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
    hit.distance = distance;
    hit.collider = h.collider->collider;
    hit.rigidbody = h.collider->body ? h.collider->body->rigidbody : nullptr;
    // The transform is the body's when there is one, which may be a parent of the object whose
    // collider was hit.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    hit.triangleIndex = h.triangle;
    return hit;
}

// Unit direction and clamped length of a query; false (and a log line) when there is none.
bool queryRay(const char* what, Vec3 direction, float& maxDistance, Vec3& unit) {
    const float length = direction.magnitude();
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(length > 1e-6f)) {
        Debug::logWarning(std::string(what) + " needs a direction, got a zero or invalid vector");
        return false;
    }
    unit = direction / length;
    // Changes the caller's variable, because hit distances are later computed as fraction times
    // this length. The cap also makes an infinite distance finite, without which the end point
    // could not be used.
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    // A zero, negative or NaN distance ends the query too, but with no log line.
    return maxDistance > 0.0f;
}

}  // namespace

Vec2 PhysicsWorld::textureCoordAt(const RaycastHit& hit) {
    // The kind has to be known before the function below casts the collider to a mesh. Hits on
    // hulls carry triangle -1 and get a zero coordinate.
    if (hit.triangleIndex < 0 || !hit.collider || hit.collider->kind() != Collider::Kind::Mesh || !hit.collider->record_)
        return {};
    return skid::textureCoordAt(*hit.collider->record_, hit.triangleIndex, toBt(hit.point));
}

Vec2 RaycastHit::textureCoord() const { return PhysicsWorld::textureCoordAt(*this); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           bool triggers) {
    // Cleared before any early return, so a miss leaves an empty hit and not the result of an
    // earlier call.
    hit = {};
    Vec3 unit;
    if (!queryRay("raycast", direction, maxDistance, unit)) return false;
    syncTransforms();
    const btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
    RayProbe probe(layerMask, triggers, nullptr);
    castRay(broadphase_, from, to, probe);
    if (!probe.best.collider) return false;
    // The probe records just the fraction; point and distance follow from it. With a length of 50
    // and a fraction of 0.2 the hit lies 10 along the ray.
    probe.best.point = from.lerp(to, probe.best.fraction);
    hit = toRaycastHit(probe.best, probe.best.fraction * maxDistance);
    return true;
}

// Casts many rays in one go, and hits[i] answers rays[i]. An entry is written just when its ray
// hits something: a miss or a refused ray leaves what was there, so the caller has to clear the
// entries beforehand, unlike with raycast.
void PhysicsWorld::raycastEach(std::span<const RayQuery> rays, std::span<RaycastHit> hits, int layerMask,
                               bool triggers) {
    if (hits.size() < rays.size()) {
        Debug::logError("raycastEach needs a hit for every ray");
        return;
    }
    syncTransforms();
    // Kept between calls: every car asks for its wheels each step.
    thread_local std::vector<RaySegment> segments;
    thread_local std::vector<float> lengths;
    thread_local std::vector<std::size_t> index;
    thread_local std::vector<RayProbe> probes;
    thread_local std::vector<btCollisionWorld::RayResultCallback*> callbacks;
    // Clearing keeps the capacity, so repeated calls on a thread need few allocations. The five
    // lists run in parallel, with one element for each ray that was accepted.
    segments.clear();
    lengths.clear();
    index.clear();
    probes.clear();
    callbacks.clear();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        float maxDistance = rays[i].maxDistance;
        Vec3 unit;
        // A refused ray gets no probe, so positions shift and index keeps the way back. If ray 1
        // of three is refused, index is {0, 2} and the second probe writes to hits[2].
        if (!queryRay("raycastEach", rays[i].direction, maxDistance, unit)) continue;
        segments.push_back({toBt(rays[i].origin), toBt(rays[i].origin + unit * maxDistance)});
        lengths.push_back(maxDistance);
        index.push_back(i);
        const Rigidbody* through = rays[i].passThrough;
        probes.emplace_back(layerMask, triggers, nullptr, through ? through->record_.get() : nullptr);
    }
    // The pointers are taken after the last probe was added, because growing the vector moves its
    // elements.
    for (RayProbe& probe : probes) callbacks.push_back(&probe);
    // Rays cast past one body all start at it: what rests around it serves them all.
    BodyRecord* caster = probes.empty() ? nullptr : const_cast<BodyRecord*>(probes.front().skip);
    // One ray that passes through a different body, or through none, clears the caster, and the
    // cast then runs without the shared resting set.
    for (const RayProbe& probe : probes)
        if (probe.skip != caster) caster = nullptr;
    castRays(broadphase_, segments, callbacks, caster ? &caster->restingNear : nullptr);
    for (std::size_t k = 0; k < probes.size(); ++k) {
        Hit& best = probes[k].best;
        if (!best.collider) continue;
        best.point = segments[k].from.lerp(segments[k].to, best.fraction);
        // Uses the clamped length and not the one in the ray query, since the fraction refers to
        // the segment that was really cast.
        hits[index[k]] = toRaycastHit(best, best.fraction * lengths[k]);
    }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 bool triggers) {
    std::vector<RaycastHit> out;
    Vec3 unit;
    if (!queryRay("raycastAll", direction, maxDistance, unit)) return out;
    syncTransforms();
    const btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
    std::vector<Hit> hits;
    RayProbe probe(layerMask, triggers, &hits);
    castRay(broadphase_, from, to, probe);
    // The hits arrive in the order the broadphase meets them. Sorting by fraction puts the nearest
    // first, and the instance id settles ties so that equal distances come out in a repeatable
    // order.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        return x.fraction < y.fraction ||
               (x.fraction == y.fraction && x.collider->collider->instanceId() < y.collider->collider->instanceId());
    });
    for (Hit& h : hits) {
        // The probe leaves the point at zero, so it is filled in here for each hit.
        h.point = from.lerp(to, h.fraction);
        out.push_back(toRaycastHit(h, h.fraction * maxDistance));
    }
    return out;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask, bool triggers) {
    hit = {};
    Vec3 unit;
    if (!queryRay("sphereCast", direction, maxDistance, unit)) return false;
    // Also refuses a NaN radius, which would pass a plain test for zero or less.
    if (!(radius > 0.0f)) {
        Debug::logWarning("sphereCast needs a positive radius, got " + std::to_string(radius));
        return false;
    }
    syncTransforms();
    struct Probe final : btCollisionWorld::ConvexResultCallback {
        Probe(int mask, bool withTriggers) : layerMask(mask), triggers(withTriggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return candidate(proxy, layerMask, triggers); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            ColliderRecord* c = hitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
            // No comparison of fractions is needed here, because Bullet does not report sweep hits
            // beyond m_closestHitFraction, which is lowered below after each accepted hit. A child
            // that fails the filter leaves it unchanged and so hides nothing behind it.
            if (!c || !passes(*c, layerMask, triggers)) return m_closestHitFraction;
            // Despite its name, Bullet's m_hitPointLocal is in world space for sweeps, so the
            // point is taken as it is and just the normal may need rotating.
            best = {c, r.m_hitFraction, r.m_hitPointLocal,
                    normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal,
                    triangleOf(*c, r.m_localShapeInfo)};
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
        int layerMask;
        bool triggers;
        Hit best;
    } probe(layerMask, triggers);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + unit * maxDistance));
    world_.convexSweepTest(&sphere, from, to, probe, 0);
    if (!probe.best.collider) return false;
    // The distance is how far the sphere's centre travels, not how far away the touched point is:
    // a sphere of radius 1 sent straight at a wall 10 away reports 9.
    hit = toRaycastHit(probe.best, probe.best.fraction * maxDistance);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int layerMask, bool triggers) {
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) {
        Debug::logWarning("overlapSphere needs a positive radius, got " + std::to_string(radius));
        return out;
    }
    syncTransforms();
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world; it gives the contact test a shape and a
    // pose.
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&sphere);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    struct Probe final : btCollisionWorld::ContactResultCallback {
        Probe(const btCollisionObject& self, int mask, bool withTriggers, std::vector<Collider*>& found)
            : probe(self), layerMask(mask), triggers(withTriggers), out(found) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return candidate(proxy, layerMask, triggers); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points where the shapes are still slightly apart; a positive
            // distance is such a gap and no overlap.
            if (point.getDistance() > 0) return 0;
            // The probe can be either of the two objects, so the collider and its child index are
            // read from the other side.
            const bool firstIsProbe = w0->getCollisionObject() == &probe;
            const btCollisionObjectWrapper* w = firstIsProbe ? w1 : w0;
            const btCollisionShape* shape = w->getCollisionShape();
            // The pointer set by buildShape names the record directly. A shape without one is
            // looked up by its object and child index instead.
            ColliderRecord* c = shape && shape->getUserPointer()
                                    ? static_cast<ColliderRecord*>(shape->getUserPointer())
                                    : colliderAt(w->getCollisionObject(), firstIsProbe ? index1 : index0);
            if (c && passes(*c, layerMask, triggers)) out.push_back(c->collider);
            return 0;
        }
        const btCollisionObject& probe;
        int layerMask;
        bool triggers;
        std::vector<Collider*>& out;
    } probe(probeObject, layerMask, triggers, out);
    world_.contactTest(&probeObject, probe);
    // A collider is added once per contact point, so it may appear several times. Sorting by id
    // makes the repeats neighbours, which std::unique needs: ids 7, 3, 7 become 3, 7, 7 and then
    // 3, 7.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->instanceId() < y->instanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace skid
