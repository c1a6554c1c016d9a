/*
 * Casts batches of rays through the broadphase's two trees and reports hits to one Bullet callback
 * per ray. The leaves meeting the box round the whole batch are gathered once, then each ray
 * visits those its own box meets. For each shape the walk picks an exact box or sphere test, a
 * triangle grid or Bullet's own test, taking compounds child by child. Candidates come in tree
 * order, not by distance, so the callback's closest fraction is what rules out farther hits as the
 * walk goes on.
 */
#include "engine/physics/ray_cast.h"

#include "engine/physics/physics_records.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace skid {

namespace {

// Slab test against a box centred at the origin: entry fraction along from→to and its face.
bool rayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT, side = 0;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by zero. It misses if it starts
        // outside them; otherwise this axis sets no limit.
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        // With half size 1, a ray from x = -3 to 1 gives t0 = 2/4 = 0.5 and t1 = 4/4 = 1: it
        // enters halfway, through the negative face. From 3 to -1 the two come out as 1 and 0.5,
        // so they swap and the face is the positive one.
        btScalar t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
        btScalar s = -1;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // No axis is set for a ray without length. A negative entry means the ray starts inside the
    // box or has it behind, and neither counts as a hit.
    if (axis < 0 || enter < 0 || enter > 1) return false;
    fraction = enter;
    normal.setZero();
    normal[axis] = side;
    return true;
}

// Sphere centred at the origin: the nearer root of |from + t·d| = r.
bool raySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    // b is half the usual linear term, so the factors 4 and 2 drop out below. From x = -3 to 1
    // with radius 1: a = 16, b = -12, c = 8, disc = 16, t = (12 - 4) / 16 = 0.5, and the normal
    // points to -x.
    const btScalar a = d.dot(d), b = from.dot(d), c = from.dot(from) - radius * radius;
    if (c < 0 || a <= 0) return false;  // starts inside
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - btSqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (from + d * t) / radius;
    return true;
}

// Gives Bullet's hits on a compound child the child's index, as its own compound test does.
struct ChildHits final : btCollisionWorld::RayResultCallback {
    ChildHits(btCollisionWorld::RayResultCallback& user, int child) : user(user), child(child) {
        m_closestHitFraction = user.m_closestHitFraction;
        m_flags = user.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lives only for this call, so the user's callback must copy what it needs. A hit that
        // already carries shape info, such as a triangle index, keeps it.
        btCollisionWorld::LocalShapeInfo info{-1, child};
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        const btScalar result = user.addSingleResult(r, normalInWorldSpace);
        // Bullet reads the limit from this object, not from the user's callback, so it is copied
        // back after each hit; otherwise later hits would be measured against an old limit.
        m_closestHitFraction = user.m_closestHitFraction;
        return result;
    }
    btCollisionWorld::RayResultCallback& user;
    int child;
};

struct RayWalk final {
    RayWalk(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& cb)
        : from(rayFrom), to(rayTo), callback(cb) {}

    void process(btBroadphaseProxy* proxy) {
        if (callback.m_closestHitFraction == btScalar(0)) return;
        if (!callback.needsCollision(proxy)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            test(*object, *shape, object->getWorldTransform(), -1);
            return;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            test(*object, *compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
    }

    void test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
        const int type = shape.getShapeType();
        if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
            // The pose only turns and shifts, so a fraction found in the shape's space holds for
            // the world ray too; only the normal has to be turned back.
            const btVector3 localFrom = pose.invXform(from), localTo = pose.invXform(to);
            btScalar fraction = 1;
            btVector3 normal;
            const bool hit =
                type == BOX_SHAPE_PROXYTYPE
                    ? rayBox(localFrom, localTo, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                             fraction, normal)
                    : raySphere(localFrom, localTo, static_cast<const btSphereShape&>(shape).getRadius(), fraction,
                                normal);
            // The two tests above know nothing of earlier hits, so the limit is applied here. At
            // equal fractions the earlier hit stays.
            if (!hit || fraction >= callback.m_closestHitFraction) return;
            btCollisionWorld::LocalShapeInfo info{-1, child};
            btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &info : nullptr, pose.getBasis() * normal,
                                                    fraction);
            callback.addSingleResult(result, true);
            return;
        }
        const ColliderRecord* record = colliderOf(&object);
        if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE && record && record->geometry.rayGrid) {
            TriangleGrid::Hit hit;
            if (!record->geometry.rayGrid->cast(pose.invXform(from), pose.invXform(to), callback.m_closestHitFraction, hit))
                return;
            // The triangle index takes the place of a child index, even when the mesh is part of a
            // compound.
            btCollisionWorld::LocalShapeInfo info{0, hit.triangle};
            btCollisionWorld::LocalRayResult result(&object, &info, pose.getBasis() * hit.normal, hit.fraction);
            callback.addSingleResult(result, true);
            return;
        }
        btVector3 lo, hi, unusedNormal;
        // btRayAabb takes this as the far end of the ray: 1 covers the whole segment.
        btScalar unusedParam = 1;
        shape.getAabb(pose, lo, hi);
        if (!btRayAabb(from, to, lo, hi, unusedParam, unusedNormal)) return;
        const btCollisionObjectWrapper wrapper(nullptr, &shape, &object, pose, -1, child);
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        // A whole object needs no child index, so its hits go straight to the callback.
        if (child < 0) {
            btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &wrapper, callback);
        } else {
            ChildHits hits(callback, child);
            btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &wrapper, hits);
        }
    }

    btVector3 from, to;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

namespace {

// How far the bounds a body keeps its resting neighbours for reach past its rays: a car at speed
// crosses this in several steps.
constexpr btScalar kRestingMargin = 3;

btDbvtVolume rayBounds(const RaySegment& ray) {
    btVector3 lo = ray.from, hi = ray.from;
    lo.setMin(ray.to);
    hi.setMax(ray.to);
    return btDbvtVolume::FromMM(lo, hi);
}

// The leaves under `root` meeting `bounds`, in Bullet's walk order (second child first).
void collectLeaves(const btDbvtNode* root, const btDbvtVolume& bounds, std::vector<const btDbvtNode*>& leaves) {
    if (!root) return;
    // Kept between calls to spare an allocation; assign drops whatever it held.
    thread_local std::vector<const btDbvtNode*> stack;
    stack.assign(1, root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (!Intersect(node->volume, bounds)) continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            leaves.push_back(node);
        }
    }
}

}  // namespace

// Needs a callback for each ray, at the same index. A near that is given keeps pointers into the
// resting tree, usable only while the revision stored with them matches.
void castRays(const GameBroadphase& broadphase, std::span<const RaySegment> rays,
              std::span<btCollisionWorld::RayResultCallback* const> callbacks, RestingNear* near) {
    if (rays.empty()) return;
    btDbvtVolume all = rayBounds(rays[0]);
    for (const RaySegment& ray : rays) Merge(all, rayBounds(ray), all);
    // Short rays: testing tree nodes against a box is far cheaper than Bullet's slab walk and
    // only adds candidates the exact tests then miss. Both trees are walked in Bullet's order
    // (moving then fixed, second child first), so each ray meets its candidates in its order.
    thread_local std::vector<const btDbvtNode*> leaves;
    // Shared by all casts on this thread, so a callback must not start another cast: that would
    // clear the list being walked.
    leaves.clear();
    collectLeaves(broadphase.m_sets[0].m_root, all, leaves);
    const btDbvt& resting = broadphase.m_sets[1];
    if (!near) {
        collectLeaves(resting.m_root, all, leaves);
    } else {
        // The resting tree changes rarely while a car crosses the same ground for many steps:
        // its leaves around the car, in walk order, hold those of any bounds inside.
        if (near->revision != broadphase.restingRevision() || !near->bounds.Contain(all)) {
            // Rays spanning x = 10 to 12 keep the leaves from 7 to 15, and later batches inside
            // that range reuse them until the revision changes.
            near->bounds = all;
            near->bounds.Expand(btVector3(kRestingMargin, kRestingMargin, kRestingMargin));
            near->leaves.clear();
            collectLeaves(resting.m_root, near->bounds, near->leaves);
            near->revision = broadphase.restingRevision();
        }
        // The kept leaves reach past this batch. Filtering them in order leaves the same
        // candidates, in the same order, as a fresh search.
        for (const btDbvtNode* leaf : near->leaves)
            if (Intersect(leaf->volume, all)) leaves.push_back(leaf);
    }
    for (std::size_t i = 0; i < rays.size(); ++i) {
        RayWalk walk(rays[i].from, rays[i].to, *callbacks[i]);
        const btDbvtVolume bounds = rayBounds(rays[i]);
        for (const btDbvtNode* leaf : leaves)
            if (Intersect(leaf->volume, bounds)) walk.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
}

// A batch of one, with nothing kept between calls: both trees are searched each time.
void castRay(const GameBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    const RaySegment ray{from, to};
    btCollisionWorld::RayResultCallback* const callbacks[] = {&callback};
    castRays(broadphase, {&ray, 1}, callbacks);
}

}  // namespace skid
