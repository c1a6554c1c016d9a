#include "engine/physics/bullet_world.h"

#include "engine/physics/physics_records.h"

namespace skid {

int layerOf(const btCollisionObject& object) {
    if (const ColliderRecord* c = colliderOf(&object)) return c->collider->gameObject().layer();
    if (const BodyRecord* b = bodyOf(&object)) return b->rigidbody->gameObject().layer();
    return 0;
}

bool LayerDispatcher::layersMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    return layersMeet(layerOf(a), layerOf(b));
}

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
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
        if (rate2 > limit * limit) body->setAngularVelocity(spin * (limit / btSqrt(rate2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace skid
