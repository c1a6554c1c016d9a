#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "platform/debug.h"

namespace skid {

namespace {

// Materials mix as the average of both sides rather than Bullet's product, so a bouncy ball
// still bounces on a dead floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

PhysicsWorld::PhysicsWorld(MovedTransforms& moved)
    : dispatcher_(&config_, ignoredLayers_), world_(&dispatcher_, &broadphase_, &solver_, &config_), moved_(moved) {
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
    world_.setGravity(toBt(gravity_));
    // Only moving bodies refresh their bounds each step; static ones do when moved.
    world_.setForceUpdateAllAabbs(false);
    // Leaves reach half their size further along the way they move, so a moving body keeps its
    // leaf for several steps instead of re-inserting it and searching for pairs at every step.
    broadphase_.setVelocityPrediction(btScalar(0.5));
}

PhysicsWorld::~PhysicsWorld() {
    // The World destroys every object first; whatever is left only needs to leave Bullet.
    for (BodyRecord* b : bodies_) {
        if (b->inWorld) world_.removeRigidBody(&b->body);
        b->world = nullptr;
    }
    for (auto* list : {&statics_, &triggerObjects_}) {
        for (ColliderRecord* c : *list) {
            world_.removeCollisionObject(&c->object);
            c->world = nullptr;
        }
    }
}

void PhysicsWorld::step(float seconds) {
    if (!(seconds > 0.0f)) return;
    if (seconds != stepSeconds_) {
        // Damping is converted for the step length.
        stepSeconds_ = seconds;
        for (BodyRecord* b : bodies_) markDirty(*b, false);
    }
    syncTransforms();
    for (BodyRecord* b : bodies_) b->velocityBeforeStep = b->body.getLinearVelocity();
    // One step of our own fixed length: Bullet's sub-stepping would drop the remainder.
    world_.stepSimulation(seconds, 0);
    // Bounds as of the end of the step, for the trigger tests and for queries until the next one.
    world_.updateAabbs();
    writeBack();
    findTriggerPairs();
    findCollisionPairs();
    dispatchEvents();
    ++stepNumber_;
}

void PhysicsWorld::syncTransforms() {
    updateStructure();
    syncPoses();
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (g == gravity_) return;
    gravity_ = g;
    gravityDirty_ = true;
}

void PhysicsWorld::setLayersIgnored(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Debug::logWarning("ignoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                          std::to_string(b));
        return;
    }
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    ignoredLayers_[a] = ignore ? (ignoredLayers_[a] | bitB) : (ignoredLayers_[a] & ~bitB);
    ignoredLayers_[b] = ignore ? (ignoredLayers_[b] | bitA) : (ignoredLayers_[b] & ~bitA);
    // Bodies resting on what they now pass through must notice.
    for (BodyRecord* body : bodies_) body->body.activate();
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
    return validLayer(a) && validLayer(b) && !dispatcher_.layersMeet(a, b);
}

// --- component hooks -----------------------------------------------------------------------------

void PhysicsWorld::enableCollider(ColliderRecord& c) {
    if (c.enabled) return;
    c.enabled = true;
    c.transform = &c.collider->gameObject().transform();
    followPose(*c.transform, nullptr, &c);
    markDirty(c, false);
}

void PhysicsWorld::disableCollider(ColliderRecord& c) {
    if (!c.enabled) return;
    c.enabled = false;
    unfollowPose(*c.transform, nullptr, &c);
    detachCollider(c);
    dropPairs(c);
}

void PhysicsWorld::releaseCollider(ColliderRecord& c) {
    disableCollider(c);
    std::erase(dirtyColliders_, &c);
    c.world = nullptr;
}

void PhysicsWorld::markDirty(ColliderRecord& c, bool shapeChanged) {
    if (shapeChanged) c.shapeDirty = true;
    if (c.enabled) queue(c);
}

void PhysicsWorld::enableBody(BodyRecord& b) {
    if (b.enabled) return;
    b.enabled = true;
    b.transform = &b.rigidbody->gameObject().transform();
    b.order = nextOrder_++;
    bodies_.push_back(&b);
    followPose(*b.transform, &b, nullptr);
    markDirty(b, true);
    // Colliders already simulated below this object now move with it.
    markSubtree(b.rigidbody->transform());
}

void PhysicsWorld::disableBody(BodyRecord& b) {
    if (!b.enabled) return;
    b.enabled = false;
    std::erase(bodies_, &b);
    unfollowPose(*b.transform, &b, nullptr);
    if (b.inWorld) wakeAround(b.body);
    removeBodyFromWorld(b);
    // Its colliders stay where they are, static until another body takes them.
    for (ColliderRecord* c : std::vector<ColliderRecord*>(b.children)) markDirty(*c, false);
    for (ColliderRecord* c : std::vector<ColliderRecord*>(b.triggers)) {
        detachCollider(*c);
        markDirty(*c, false);
    }
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    for (ColliderRecord* c : b.children) {
        c->body = nullptr;
        c->inCompound = false;
    }
    b.children.clear();
}

void PhysicsWorld::releaseBody(BodyRecord& b) {
    disableBody(b);
    std::erase(dirtyBodies_, &b);
    b.world = nullptr;
}

void PhysicsWorld::markDirty(BodyRecord& b, bool shapeChanged) {
    if (shapeChanged) b.shapeDirty = true;
    b.settingsDirty = true;
    if (b.enabled) queue(b);
}

}  // namespace skid
