// After each step: trigger overlaps (exact shape tests) and contacts (Bullet's manifolds),
// compared with the step before and reported as enter/stay/exit in instance-id order.
#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace skid {

namespace {

// Manifold points nearer than this count as touching; Bullet keeps points up to 2 cm apart.
constexpr btScalar kTouchMeters = 0.01f;


// Looks at the parents too, because an object goes down with any ancestor that is being destroyed.
bool dying(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

// Every active behaviour of the object; none while it is being destroyed.
template <class Call>
void callBehaviours(GameObject& object, const Call& call) {
    if (!object.activeInHierarchy() || dying(object)) return;
    // The size and the element are read anew on every turn, because a callback may add or remove
    // components while the loop runs.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Behaviour* b = object.components()[i]->asBehaviour();
        if (b && b->isActiveAndEnabled()) call(*b);
    }
}

}  // namespace

bool PhysicsWorld::canTouch(const ColliderRecord& a, const ColliderRecord& b) const {
    if (&a == &b || &a.collider->gameObject() == &b.collider->gameObject()) return false;
    // The null test matters: two colliders without a body both hold null there, and must not be
    // taken for parts of one body.
    if (a.body && a.body == b.body) return false;
    return dispatcher_.layersMeet(a.collider->gameObject().layer(), b.collider->gameObject().layer());
}

void PhysicsWorld::addEntry(ColliderRecord& x, ColliderRecord& y, const ContactPoint& point, btScalar impulse) {
    TouchEntry e;
    // The lower instance id becomes side a, so a pair has one key whichever way round it is
    // reported. With x as 9 and y as 4, a is y, and the normal is turned round to keep pointing
    // towards a.
    const bool flip = x.collider->instanceId() > y.collider->instanceId();
    ColliderRecord& a = flip ? y : x;
    ColliderRecord& b = flip ? x : y;
    e.pair.idA = a.collider->instanceId();
    e.pair.idB = b.collider->instanceId();
    e.pair.a = &a;
    e.pair.b = &b;
    // Position in the list, used as a tie-breaker when sorting, since std::sort does not keep
    // equal keys in order.
    e.order = static_cast<int>(entries_.size());
    e.point = point;
    if (flip) e.point.normal = -e.point.normal;
    e.impulse = impulse;
    entries_.push_back(e);
}

void PhysicsWorld::keepTriggerPair(ColliderRecord& trigger, ColliderRecord& other) {
    TouchPair key;
    key.idA = std::min(trigger.collider->instanceId(), other.collider->instanceId());
    key.idB = std::max(trigger.collider->instanceId(), other.collider->instanceId());
    // The binary search needs previousTriggers_ in key order, as does the merge in queueEvents.
    const auto it = std::lower_bound(previousTriggers_.begin(), previousTriggers_.end(), key, keyLess);
    // Carries on a pair that was already touching in the step before and does not start a new one.
    // The entry has an empty contact point and no impulse.
    if (it != previousTriggers_.end() && sameKey(*it, key)) addEntry(trigger, other, {}, 0);
}

void PhysicsWorld::findCollisionPairs() {
    // addEntry fills the same entries_ for trigger pairs, so leftovers from there must go before
    // contacts are gathered.
    entries_.clear();
    contacts_.clear();
    collisions_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Stale manifolds of pairs whose layers stopped meeting stay until the bounds part.
        if (!o0->hasContactResponse() || !o1->hasContactResponse() || !dispatcher_.layersMeet(*o0, *o1)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The distance is negative when the shapes penetrate, so such points pass, while a gap
            // of 0.015 is skipped.
            if (point.getDistance() > kTouchMeters) continue;
            ColliderRecord* c0 = colliderAt(o0, point.m_index0);
            ColliderRecord* c1 = colliderAt(o1, point.m_index1);
            if (!c0 || !c1) continue;
            // Bullet's normal points from body 1 to body 0, i.e. towards c0.
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
            const ContactPoint contact{toVec3(middle), toVec3(point.m_normalWorldOnB), point.getDistance()};
            addEntry(*c0, *c1, contact, point.getAppliedImpulse());
        }
    }
    // The points of one pair need not arrive together, as a compound body mixes several colliders.
    // Sorting makes them neighbours for the grouping below and puts the pairs in the order
    // queueEvents expects.
    std::sort(entries_.begin(), entries_.end(), [](const TouchEntry& x, const TouchEntry& y) {
        return keyLess(x.pair, y.pair) || (sameKey(x.pair, y.pair) && x.order < y.order);
    });
    for (const TouchEntry& e : entries_) {
        // A new key opens a new pair whose contacts start at the present end of contacts_. Entries
        // AB, AB, AC give two pairs, with firstContact 0 and 2 and counts 2 and 1.
        if (collisions_.empty() || !sameKey(collisions_.back(), e.pair)) {
            collisions_.push_back(e.pair);
            collisions_.back().firstContact = static_cast<int>(contacts_.size());
        }
        TouchPair& pair = collisions_.back();
        contacts_.push_back(e.point);
        ++pair.contactCount;
        // addEntry has turned every normal towards a, so the sum is the push that a receives.
        pair.impulseOnA += toBt(e.point.normal) * e.impulse;
    }
}

// Walks two lists in key order side by side: a key found just in current is an enter, just in
// previous an exit, in both a stay. With current {1-2, 1-3} and previous {1-3, 2-5} the result is
// enter 1-2, stay 1-3, exit 2-5.
void PhysicsWorld::queueEvents(std::vector<TouchPair>& current, std::vector<TouchPair>& previous, bool trigger) {
    auto add = [&](TouchKind kind, const TouchPair& p) {
        events_.push_back({kind, trigger, Handle<Collider>(p.a->collider), Handle<Collider>(p.b->collider), p});
    };
    std::size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && keyLess(current[i], previous[j]))) {
            add(TouchKind::Enter, current[i++]);
        } else if (i == current.size() || keyLess(previous[j], current[i])) {
            add(TouchKind::Exit, previous[j++]);
        } else {
            // The stay takes the pair from current, because its contact range refers to this
            // step's contacts_.
            add(TouchKind::Stay, current[i++]);
            ++j;
        }
    }
    // This step's pairs become the ones to compare with next time. The events hold copies of their
    // pairs, so the swap does not disturb them.
    previous.swap(current);
}

void PhysicsWorld::dispatchEvents() {
    events_.clear();
    // Both kinds are queued before the first callback runs. By then the previous lists already
    // hold this step's pairs, so a collider disabled inside a callback finds its current pairs in
    // dropPairs.
    queueEvents(collisions_, previousCollisions_, false);
    queueEvents(triggers_, previousTriggers_, true);
    // Callbacks may disable colliders (their exits are sent at once) but cannot grow this list.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        deliver(events_[i], true, collision_);
        deliver(events_[i], false, collision_);
    }
}

void PhysicsWorld::deliver(const TouchEvent& e, bool sideA, Collision& scratch) {
    Collider* self = (sideA ? e.a : e.b).get();
    Collider* other = (sideA ? e.b : e.a).get();
    // An earlier callback may have destroyed one of the two colliders, so the handles are resolved
    // at delivery and not when queued.
    if (!self || !other) return;
    // Enters and stays queued before a collider was disabled are dropped here. Exits go through,
    // since dropPairs has to report them for a collider that is going away.
    if (e.kind != TouchKind::Exit && (!self->record_->enabled || !other->record_->enabled)) return;
    const ColliderRecord& me = *self->record_;
    const ColliderRecord& them = *other->record_;
    GameObject& own = self->gameObject();
    GameObject* bodyObject = me.body ? &me.body->rigidbody->gameObject() : nullptr;
    // When the body sits on the collider's own object, clearing this keeps its behaviours from
    // being called twice.
    if (bodyObject == &own) bodyObject = nullptr;

    if (e.trigger) {
        auto call = [&](Behaviour& b) {
            if (e.kind == TouchKind::Enter) b.onTriggerEnter(*other);
            else if (e.kind == TouchKind::Stay) b.onTriggerStay(*other);
            else b.onTriggerExit(*other);
        };
        callBehaviours(own, call);
        if (bodyObject) callBehaviours(*bodyObject, call);
        return;
    }
    const btVector3 zero(0, 0, 0);
    // The solver has already changed the velocities by now, so the ones from before the step are
    // used; a collider without a body counts as at rest. Moving at 10 into a wall gives a relative
    // velocity of -10 along that direction.
    const btVector3 vSelf = me.body ? me.body->velocityBeforeStep : zero;
    const btVector3 vOther = them.body ? them.body->velocityBeforeStep : zero;
    const float sign = sideA ? 1.0f : -1.0f;
    scratch.collider = other;
    scratch.gameObject = &other->gameObject();
    scratch.rigidbody = them.body ? them.body->rigidbody : nullptr;
    scratch.thisCollider = self;
    scratch.relativeVelocity = toVec3(vOther - vSelf);
    scratch.impulse = {};
    scratch.contacts.clear();
    // An exit carries no contacts: its pair comes from an earlier step, and its firstContact no
    // longer matches what contacts_ holds now.
    if (e.kind != TouchKind::Exit) {
        // The stored impulse and normals belong to side a, so side b receives them with the
        // opposite sign.
        scratch.impulse = toVec3(e.pair.impulseOnA) * sign;
        for (int k = 0; k < e.pair.contactCount; ++k) {
            ContactPoint c = contacts_[e.pair.firstContact + k];
            c.normal = c.normal * sign;
            scratch.contacts.push_back(c);
        }
    }
    auto call = [&](Behaviour& b) {
        if (e.kind == TouchKind::Enter) b.onCollisionEnter(scratch);
        else if (e.kind == TouchKind::Stay) b.onCollisionStay(scratch);
        else b.onCollisionExit(scratch);
    };
    callBehaviours(own, call);
    if (bodyObject) callBehaviours(*bodyObject, call);
}

// Ends every pair the collider has in the previous lists and reports the exits at once. Removing
// the pairs also stops the next comparison from reporting the same exits again.
void PhysicsWorld::dropPairs(ColliderRecord& c) {
    std::vector<TouchEvent> exits;
    auto take = [&](std::vector<TouchPair>& pairs, bool trigger) {
        std::erase_if(pairs, [&](const TouchPair& p) {
            if (p.a != &c && p.b != &c) return false;
            exits.push_back(
                {TouchKind::Exit, trigger, Handle<Collider>(p.a->collider), Handle<Collider>(p.b->collider), p});
            return true;
        });
    };
    take(previousCollisions_, false);
    take(previousTriggers_, true);
    // Its own scratch: this can run inside another callback that still reads collision_.
    Collision scratch;
    // Delivery waits until both lists are finished, because a callback may disable another
    // collider and enter dropPairs again, which would change a list in the middle of erase_if.
    for (const TouchEvent& e : exits) {
        deliver(e, true, scratch);
        deliver(e, false, scratch);
    }
}

}  // namespace skid
