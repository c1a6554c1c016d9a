/*
 * Adapts Bullet's broadphase, dispatcher and dynamics world to the engine. The broadphase raises a
 * revision number whenever the tree of resting proxies may have changed, the dispatcher drops
 * pairs whose layers do not meet, and the world caps spin and limits predictive contacts to bodies
 * with a motion threshold.
 */
#include "engine/physics/bullet_world.h"

#include "engine/physics/physics_records.h"

namespace skid {

namespace {
// Bullet gives proxies in its fixed tree, m_sets[1], the stage number STAGECOUNT; moving ones have
// a lower stage.
bool resting(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == btDbvtBroadphase::STAGECOUNT;
}
}  // namespace

void GameBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Tested first, because the base call frees the proxy.
    if (resting(proxy)) ++restingRevision_;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void GameBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    // Any new bounds move a resting proxy over to the moving set.
    if (resting(proxy)) ++restingRevision_;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void GameBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Proxies that stopped moving join the resting set here, which is then rebalanced bit by bit
    // for as long as Bullet has some of it left to do.
    const int leaves = m_sets[1].m_leaves;
    // Read before the base call, which may finish the rebalancing: going from 1 left to 0 still
    // changes the tree while the leaf count stays the same.
    const bool rebalancing = m_fixedleft > 0;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    if (rebalancing || m_fixedleft > 0 || m_sets[1].m_leaves != leaves) ++restingRevision_;
}

void GameBroadphase::resetPool(btDispatcher* dispatcher) {
    ++restingRevision_;
    btDbvtBroadphase::resetPool(dispatcher);
}

// The collider's layer wins over the body's; an object with neither record counts as layer 0.
int layerOf(const btCollisionObject& object) {
    if (const ColliderRecord* c = colliderOf(&object)) return c->collider->gameObject().layer();
    if (const BodyRecord* b = bodyOf(&object)) return b->rigidbody->gameObject().layer();
    return 0;
}

bool LayerDispatcher::layersMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    return layersMeet(layerOf(a), layerOf(b));
}

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Layers are looked up only for pairs that Bullet itself accepts.
    return btCollisionDispatcher::needsCollision(a, b) && layersMeet(*a, *b);
}

bool LayerDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsResponse(a, b) && layersMeet(*a, *b);
}

void GameDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const BodyRecord* record = bodyOf(body);
        if (!record) continue;
        const btScalar limit = record->rigidbody->maxAngularVelocity();
        const btVector3 spin = body->getAngularVelocity();
        const btScalar rate2 = spin.length2();
        // Keeps the axis and shortens the spin: at a limit of 7, a rate of 14 is halved. This must
        // precede the base call, which turns the bodies by this velocity.
        if (rate2 > limit * limit) body->setAngularVelocity(spin * (limit / btSqrt(rate2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void GameDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    swept_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A zero threshold means no sweep, so the body is just marked as free to make its whole
        // move.
        if (body->getCcdSquareMotionThreshold() != 0) swept_.push_back(body);
        else body->setHitFraction(1);
    }
    // The check keeps &swept_[0] from indexing an empty array.
    if (swept_.size() > 0) createPredictiveContactsInternal(&swept_[0], swept_.size(), timeStep);
}

}  // namespace skid
