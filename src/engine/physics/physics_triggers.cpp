// The trigger overlaps after each step. A trigger that moved asks the broadphase for all it
// meets. One at rest (coins, checkpoints, zones: nearly all of them) keeps its standalone
// neighbours from the last search while nothing near it changed, and bodies and the triggers
// they carry look for the resting triggers instead: a few hundred triggers then cost no
// broadphase walks per step. Both ways find the same pairs and test them the same way.
#include <algorithm>

#include "engine/physics/physics_world.h"

namespace skid {

namespace {

btDbvtVolume boundsOf(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

btDbvtVolume proxyBounds(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
}

// The collider behind one side of a shape test: a compound child carries its own record.
ColliderRecord* wrapperCollider(const btCollisionObjectWrapper* wrapper, int index) {
    if (const btCollisionShape* shape = wrapper->getCollisionShape(); shape && shape->getUserPointer())
        return static_cast<ColliderRecord*>(shape->getUserPointer());
    return colliderAt(wrapper->getCollisionObject(), index);
}

}  // namespace

/// One trigger's search: which candidates need a shape test, and the overlaps it finds.
struct PhysicsWorld::TriggerProbe final : btCollisionWorld::ContactResultCallback {
    TriggerProbe(PhysicsWorld& w, ColliderRecord& t) : world(w), trigger(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const BodyRecord* b = bodyOf(object)) return b != trigger.body;  // children are checked per hit
        ColliderRecord* other = colliderOf(object);
        if (!other || !world.canTouch(trigger, *other)) return false;
        // Two resting shapes overlap as they did: skip the narrow phase (a trigger on a road mesh).
        if (world.unmoved(trigger) && world.unmoved(*other)) {
            world.keepTriggerPair(trigger, *other);
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0) return 0;
        ColliderRecord* c0 = wrapperCollider(w0, index0);
        ColliderRecord* c1 = wrapperCollider(w1, index1);
        ColliderRecord* other = c0 == &trigger ? c1 : c0;
        if (other && world.canTouch(trigger, *other)) world.addEntry(trigger, *other, {}, 0);
        return 0;
    }
    /// As the broadphase search does with a candidate it meets.
    void consider(btCollisionObject& object) {
        if (&object == &trigger.object || !needsCollision(object.getBroadphaseHandle())) return;
        world.world_.contactPairTest(&trigger.object, &object, *this);
    }
    PhysicsWorld& world;
    ColliderRecord& trigger;
};

void PhysicsWorld::noteStandaloneBounds(const btCollisionObject& object) {
    if (object.getBroadphaseHandle()) changedBounds_.push_back(proxyBounds(object));
}

void PhysicsWorld::refreshRestingTriggers() {
    for (ColliderRecord* t : triggerObjects_) {
        if (!unmoved(*t)) {
            forgetResting(*t);
            continue;
        }
        if (!t->restingLeaf) {
            t->restingLeaf = restingTree_.insert(boundsOf(t->object), t);
        } else if (t->restingSince != t->movedStep) {
            btDbvtVolume bounds = boundsOf(t->object);
            restingTree_.update(t->restingLeaf, bounds);
        }
        t->restingSince = t->movedStep;
        // It forgets its neighbours where a standalone collider came, went or moved.
        if (!t->neighboursKnown) continue;
        if (t->neighboursMovedStep != t->movedStep) {
            t->neighboursKnown = false;
        } else if (!changedBounds_.empty()) {
            const btDbvtVolume bounds = boundsOf(t->object);
            t->neighboursKnown = std::none_of(changedBounds_.begin(), changedBounds_.end(),
                                              [&](const btDbvtVolume& v) { return Intersect(v, bounds); });
        }
    }
    changedBounds_.clear();
    restingTree_.optimizeIncremental(1);
}

void PhysicsWorld::forgetResting(ColliderRecord& trigger) {
    if (!trigger.restingLeaf) return;
    restingTree_.remove(trigger.restingLeaf);
    trigger.restingLeaf = nullptr;
}

void PhysicsWorld::searchRestingTrigger(ColliderRecord& t) {
    if (!t.neighboursKnown) {
        // By their own bounds, not the broadphase's padded ones, so that whatever changes one of
        // them is seen to come near this trigger.
        struct Collect final : btBroadphaseAabbCallback {
            Collect(ColliderRecord& self, const btDbvtVolume& box) : trigger(self), bounds(box) {}
            bool process(const btBroadphaseProxy* proxy) override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                ColliderRecord* c = colliderOf(object);
                if (c && c != &trigger && !c->body && Intersect(proxyBounds(*object), bounds))
                    trigger.neighbours.push_back(c);
                return true;
            }
            ColliderRecord& trigger;
            const btDbvtVolume& bounds;
        };
        t.neighbours.clear();
        const btDbvtVolume bounds = boundsOf(t.object);
        Collect collect(t, bounds);
        broadphase_.aabbTest(bounds.Mins(), bounds.Maxs(), collect);
        t.neighboursKnown = true;
        t.neighboursMovedStep = t.movedStep;
    }
    TriggerProbe probe(*this, t);
    for (ColliderRecord* c : t.neighbours) probe.consider(c->object);
}

void PhysicsWorld::findTriggerPairs() {
    entries_.clear();
    triggers_.clear();
    refreshRestingTriggers();
    for (ColliderRecord* t : triggerObjects_) {
        if (unmoved(*t)) {
            searchRestingTrigger(*t);
            continue;
        }
        TriggerProbe probe(*this, *t);
        world_.contactTest(&t->object, probe);
    }
    // Bodies and the triggers they carry, against the resting triggers their bounds meet.
    struct Meet final : btDbvt::ICollide {
        Meet(PhysicsWorld& w, btCollisionObject& o) : world(w), object(o) {}
        void Process(const btDbvtNode* leaf) override {
            TriggerProbe probe(world, *static_cast<ColliderRecord*>(leaf->data));
            probe.consider(object);
        }
        PhysicsWorld& world;
        btCollisionObject& object;
    };
    if (!restingTree_.m_root) return finishTriggerPairs();
    for (BodyRecord* b : bodies_) {
        if (b->inWorld) {
            Meet meet(*this, b->body);
            restingTree_.collideTV(restingTree_.m_root, proxyBounds(b->body), meet);
        }
        for (ColliderRecord* c : b->triggers) {
            if (!c->objectInWorld) continue;
            Meet carried(*this, c->object);
            restingTree_.collideTV(restingTree_.m_root, proxyBounds(c->object), carried);
        }
    }
    finishTriggerPairs();
}

void PhysicsWorld::finishTriggerPairs() {
    std::sort(entries_.begin(), entries_.end(),
              [](const TouchEntry& x, const TouchEntry& y) { return keyLess(x.pair, y.pair); });
    for (const TouchEntry& e : entries_)
        if (triggers_.empty() || !sameKey(triggers_.back(), e.pair)) triggers_.push_back(e.pair);
}

}  // namespace skid
