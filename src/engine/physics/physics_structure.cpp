// Turning component changes into Bullet objects: where each collider lives (standalone or in a
// body's compound), compound rebuilds with centre of mass and inertia, and body settings.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"

namespace skid {

namespace {

// Sleep once slower than this for two seconds: about where a resting car stops creeping.
constexpr float kSleepLinearMetersPerSecond = 0.1f;
constexpr float kSleepAngularRadiansPerSecond = 0.1f;

// Bullet damps by (1 - d)^dt per step; this d makes that 1 / (1 + drag * dt).
btScalar bulletDamping(float perSecond, float dt) {
    if (perSecond <= 0.0f) return 0;
    return btScalar(1) - std::pow(1.0f + perSecond * dt, -1.0f / dt);
}

}  // namespace

BodyRecord::BodyRecord(Rigidbody& owner)
    : rigidbody(&owner), body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound, btVector3(1, 1, 1))) {
    body.setUserPointer(this);
    body.setUserIndex(int(ObjectKind::Body));
    body.setSleepingThresholds(kSleepLinearMetersPerSecond, kSleepAngularRadiansPerSecond);
}

void PhysicsWorld::queue(ColliderRecord& collider) {
    if (collider.queued) return;
    collider.queued = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::queue(BodyRecord& body) {
    if (body.queued) return;
    body.queued = true;
    dirtyBodies_.push_back(&body);
}

void PhysicsWorld::updateStructure() {
    // Colliders first: placing them decides which compounds need a rebuild.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        ColliderRecord& c = *dirtyColliders_[i];
        c.queued = false;
        if (c.enabled) placeCollider(c);
    }
    dirtyColliders_.clear();
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodyRecord& b = *dirtyBodies_[i];
        b.queued = false;
        if (!b.enabled) continue;
        if (b.shapeDirty) rebuildBody(b);
        if (b.settingsDirty) applySettings(b);
        if (!b.inWorld) addBodyToWorld(b);
    }
    dirtyBodies_.clear();
}

void PhysicsWorld::placeCollider(ColliderRecord& c) {
    Rigidbody* rb = owningRigidbody(*c.collider);
    BodyRecord* owner = rb && rb->record_->enabled ? rb->record_.get() : nullptr;
    const bool trigger = c.collider->isTrigger();
    const bool allowConcave = !owner && !trigger;
    const bool meshKindChanged = c.collider->kind() == Collider::Kind::Mesh &&
                                 !static_cast<const MeshCollider&>(*c.collider).convex() &&
                                 c.geometry.concave != allowConcave;
    const bool rebuild = c.shapeDirty || !c.geometry.shape ||
                         c.collider->transform().lossyScale() != c.geometry.builtScale || meshKindChanged;
    detachCollider(c);
    if (rebuild) buildShape(c, allowConcave);
    c.shapeDirty = false;
    c.movedStep = stepNumber_;
    if (!c.geometry.shape) return;
    if (owner && !trigger) {
        c.body = owner;
        c.inCompound = true;
        owner->children.push_back(&c);
        owner->shapeDirty = true;
        queue(*owner);
        return;
    }
    if (owner) {
        c.body = owner;
        owner->triggers.push_back(&c);
        const Transform& t = owner->rigidbody->transform();
        c.localToBody = toBt(t.position(), t.rotation()).inverse() * colliderPose(*c.collider);
    }
    addObjectToWorld(c);
}

void PhysicsWorld::detachCollider(ColliderRecord& c) {
    if (c.body && c.inCompound) {
        // The shape may be rebuilt next, so the compound must let go of it now.
        c.body->compound.removeChildShape(c.geometry.shape.get());
        std::erase(c.body->children, &c);
        c.body->shapeDirty = true;
        queue(*c.body);
    } else if (c.body) {
        std::erase(c.body->triggers, &c);
    }
    if (c.objectInWorld) removeObjectFromWorld(c);
    c.body = nullptr;
    c.inCompound = false;
}

void PhysicsWorld::rebuildBody(BodyRecord& b) {
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    // Child order by instance id, so contact and ray child indices do not depend on enable order.
    std::sort(b.children.begin(), b.children.end(), [](const ColliderRecord* x, const ColliderRecord* y) {
        return x->collider->instanceId() < y->collider->instanceId();
    });
    const Transform& t = b.rigidbody->transform();
    const btTransform toObject = toBt(t.position(), t.rotation()).inverse();
    std::vector<btScalar> masses;
    float totalVolume = 0.0f;
    for (ColliderRecord* c : b.children) {
        b.compound.addChildShape(toObject * colliderPose(*c->collider), c->geometry.shape.get());
        masses.push_back(c->geometry.volumeCubicMeters);
        totalVolume += c->geometry.volumeCubicMeters;
    }
    const float mass = b.rigidbody->mass();
    for (btScalar& m : masses) m = totalVolume > 0.0f ? mass * m / totalVolume : mass / btScalar(masses.size());

    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a 1 m cube when there is no shape
    if (!masses.empty()) b.compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    if (b.customCenterOfMass) principal.setOrigin(toBt(b.centerOfMass));
    // Keep the physical pose of a simulated body; the transform may show an interpolated one.
    const btTransform objectPose = b.inWorld ? b.body.getWorldTransform() * b.comFrameInverse : toObject.inverse();
    b.comFrame = principal;
    b.comFrameInverse = principal.inverse();
    b.principalInertia = inertia / mass;
    for (int i = 0; i < b.compound.getNumChildShapes(); ++i)
        b.compound.updateChildTransform(i, b.comFrameInverse * b.compound.getChildTransform(i), false);
    b.compound.recalculateLocalAabb();

    if (!b.children.empty()) {
        const PhysicMaterial& m = b.children.front()->collider->material();
        b.body.setFriction(m.friction);
        b.body.setRestitution(m.bounciness);
    }
    const btTransform bodyPose = objectPose * b.comFrame;
    b.body.setWorldTransform(bodyPose);
    b.body.setInterpolationWorldTransform(bodyPose);
    if (!b.inWorld) {
        b.previousPosition = b.currentPosition = b.writtenPosition = t.position();
        b.previousRotation = b.currentRotation = b.writtenRotation = t.rotation();
    } else {
        world_.updateSingleAabb(&b.body);
        // Cached child algorithms and manifolds refer to the old children.
        broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(b.body.getBroadphaseHandle(), &dispatcher_);
        b.body.activate(true);
        followBody(b);
    }
    b.shapeDirty = false;
    b.settingsDirty = true;
}

void PhysicsWorld::applySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = b.body;
    const int oldFlags = body.getCollisionFlags();
    if (rb.isKinematic()) {
        // Bullet pushes with a kinematic body only when it has no mass of its own.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMassProps(rb.mass(), b.principalInertia * rb.mass());
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps marks a massless body static; a kinematic one must stay kinematic only.
    constexpr int kMotionFlags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;
    const int flags =
        (body.getCollisionFlags() & ~kMotionFlags) | (rb.isKinematic() ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(bulletDamping(rb.drag(), stepSeconds_), bulletDamping(rb.angularDrag(), stepSeconds_));
    body.setFlags(rb.useGravity() ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                  : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(rb.useGravity() ? toBt(gravity_) : btVector3(0, 0, 0));
    b.settingsDirty = false;
    // Static and kinematic bodies sit in other broadphase groups: re-add to move between them.
    if (b.inWorld && flags != oldFlags) {
        removeBodyFromWorld(b);
        addBodyToWorld(b);
    }
    body.activate();
}

void PhysicsWorld::addBodyToWorld(BodyRecord& b) {
    world_.addRigidBody(&b.body);
    b.inWorld = true;
    if (b.hasMovePosition || b.hasMoveRotation) pend(b);
    // addRigidBody gives every body the world's gravity.
    if (!b.rigidbody->useGravity()) b.body.setGravity(btVector3(0, 0, 0));
    followBody(b);
}

void PhysicsWorld::removeBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world_.removeRigidBody(&b.body);
    b.inWorld = false;
    resetIfEmpty();
}

void PhysicsWorld::addObjectToWorld(ColliderRecord& c) {
    btCollisionObject& o = c.object;
    o.setCollisionShape(c.geometry.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(int(ObjectKind::Collider));
    const bool trigger = c.collider->isTrigger();
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setFriction(c.collider->material().friction);
    o.setRestitution(c.collider->material().bounciness);
    if (c.body) {
        o.setWorldTransform(c.body->body.getWorldTransform() * c.body->comFrameInverse * c.localToBody);
    } else {
        const Transform& t = c.collider->transform();
        c.writtenPosition = t.position();
        c.writtenRotation = t.rotation();
        o.setWorldTransform(colliderPose(*c.collider));
    }
    // Triggers form no broadphase pairs: their overlaps are tested after each step instead.
    if (trigger)
        world_.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, 0);
    else
        world_.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, so Bullet neither refreshes its bounds nor tests it against resting bodies.
    o.forceActivationState(ISLAND_SLEEPING);
    noteStandaloneBounds(o);
    c.objectInWorld = true;
    c.objectIsTrigger = trigger;
    c.order = nextOrder_++;
    (trigger ? triggerObjects_ : statics_).push_back(&c);
    wakeAround(o);
}

void PhysicsWorld::removeObjectFromWorld(ColliderRecord& c) {
    wakeAround(c.object);
    noteStandaloneBounds(c.object);
    forgetResting(c);
    world_.removeCollisionObject(&c.object);
    c.objectInWorld = false;
    std::erase(c.objectIsTrigger ? triggerObjects_ : statics_, &c);
    resetIfEmpty();
}

void PhysicsWorld::resetIfEmpty() {
    // A refilled world must replay like a new one: proxy ids and solver seed start over.
    if (world_.getNumCollisionObjects() != 0) return;
    broadphase_.resetPool(&dispatcher_);
    solver_.reset();
}

void PhysicsWorld::markSubtree(const Transform& root) {
    for (Collider* c : root.gameObject().getComponentsInChildren<Collider>(true))
        if (c->record_->enabled) markDirty(*c->record_, false);
}

void PhysicsWorld::wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            BodyRecord* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (b) b->body.activate();
            return true;
        }
    } waker;
    broadphase_.aabbTest(aabbMin, aabbMax, waker);
}

void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) wakeBodiesIn(proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace skid
