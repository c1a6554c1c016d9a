// Poses between transforms and Bullet. Before a step or a query, the bodies and standalone
// colliders whose transforms game code moved since the last sync teleport; the transforms report
// their own moves, so what stood still costs nothing. After a step the bodies' poses are written
// back, blended between steps for interpolated bodies.
#include <algorithm>
#include <cstring>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"

namespace skid {

namespace {

// Roots (most bodies and props) read their pose without walking up a hierarchy.
inline void worldPose(const Transform& t, Vec3& p, Quat& q) {
    if (t.parent()) {
        p = t.position();
        q = t.rotation();
    } else {
        p = t.localPosition();
        q = t.localRotation();
    }
}

// Bit equality: exactly what we wrote, and no branches for NaN.
inline bool samePose(const Vec3& p, const Quat& q, const Vec3& writtenP, const Quat& writtenQ) {
    return std::memcmp(&p, &writtenP, sizeof p) == 0 && std::memcmp(&q, &writtenQ, sizeof q) == 0;
}

}  // namespace

void PhysicsWorld::followPose(const Transform& t, BodyRecord* body, ColliderRecord* collider) {
    PoseFollowers& f = followers_[&t];
    if (body) f.bodies.push_back(body);
    if (collider) f.colliders.push_back(collider);
    ++t.poseFollowers_;
    t.countSubtreeFollowers(1);
}

void PhysicsWorld::unfollowPose(const Transform& t, BodyRecord* body, ColliderRecord* collider) {
    auto it = followers_.find(&t);
    if (it == followers_.end()) return;
    if (body) std::erase(it->second.bodies, body);
    if (collider) std::erase(it->second.colliders, collider);
    --t.poseFollowers_;
    t.countSubtreeFollowers(-1);
    if (it->second.bodies.empty() && it->second.colliders.empty()) followers_.erase(it);
    if (body && body->posePending) {
        std::erase(pendingBodies_, body);
        body->posePending = false;
    }
}

void PhysicsWorld::pend(BodyRecord& b) {
    if (b.posePending) return;
    b.posePending = true;
    pendingBodies_.push_back(&b);
}

void PhysicsWorld::queueMove(BodyRecord& b) {
    if (b.enabled) pend(b);
}

void PhysicsWorld::collectFollowers(const Transform& t) {
    if (t.subtreeFollowers_ == 0) return;
    auto found = t.poseFollowers_ != 0 ? followers_.find(&t) : followers_.end();
    if (found != followers_.end()) {
        for (BodyRecord* b : found->second.bodies) pend(*b);
        for (ColliderRecord* c : found->second.colliders) {
            if (c->posePending) continue;
            c->posePending = true;
            pendingColliders_.push_back(c);
        }
    }
    for (const Transform* child : t.children()) collectFollowers(*child);
}

void PhysicsWorld::syncPoses() {
    if (gravityDirty_) applyGravity();
    moved_.take([this](const Transform& t) { collectFollowers(t); });
    // In the order of the lists they are in (bodies, then triggers, then solid colliders), as
    // a sweep over all of them would meet them.
    std::sort(pendingBodies_.begin(), pendingBodies_.end(),
              [](const BodyRecord* x, const BodyRecord* y) { return x->order < y->order; });
    Vec3 p;
    Quat q;
    for (BodyRecord* b : pendingBodies_) {
        b->posePending = false;
        if (!b->inWorld) continue;
        worldPose(*b->transform, p, q);
        if (!samePose(p, q, b->writtenPosition, b->writtenRotation)) teleportBody(*b, p, q);
        if (b->hasMovePosition || b->hasMoveRotation) applyMoveTargets(*b);
    }
    pendingBodies_.clear();
    std::sort(pendingColliders_.begin(), pendingColliders_.end(), [](const ColliderRecord* x, const ColliderRecord* y) {
        return x->objectIsTrigger != y->objectIsTrigger ? x->objectIsTrigger : x->order < y->order;
    });
    for (ColliderRecord* c : pendingColliders_) {
        c->posePending = false;
        // Attached ones follow their body.
        if (!c->objectInWorld || c->body) continue;
        worldPose(*c->transform, p, q);
        if (samePose(p, q, c->writtenPosition, c->writtenRotation)) continue;
        wakeAround(c->object);
        placeStandalone(*c);
        wakeAround(c->object);
    }
    pendingColliders_.clear();
}

void PhysicsWorld::applyGravity() {
    gravityDirty_ = false;
    world_.setGravity(toBt(gravity_));
    // Bullet only updates awake bodies; sleeping ones must learn it too, and wake to feel it.
    for (BodyRecord* b : bodies_) {
        if (!b->rigidbody->useGravity()) continue;
        b->body.setGravity(toBt(gravity_));
        b->body.activate();
    }
}

void PhysicsWorld::teleportBody(BodyRecord& b, Vec3 position, Quat rotation) {
    wakeAround(b.body);
    const btTransform pose = toBt(position, rotation) * b.comFrame;
    b.body.setWorldTransform(pose);
    // Also the start of the step, so a kinematic body jumps instead of sweeping the way.
    b.body.setInterpolationWorldTransform(pose);
    b.body.updateInertiaTensor();
    b.body.activate();
    world_.updateSingleAabb(&b.body);
    b.previousPosition = b.currentPosition = b.writtenPosition = position;
    b.previousRotation = b.currentRotation = b.writtenRotation = rotation;
    followBody(b);
}

void PhysicsWorld::applyMoveTargets(BodyRecord& b) {
    const btTransform objectPose = b.body.getWorldTransform() * b.comFrameInverse;
    const Vec3 p = b.hasMovePosition ? b.movePosition : toVec3(objectPose.getOrigin());
    const Quat q = b.hasMoveRotation ? b.moveRotation : rotationOf(objectPose);
    b.hasMovePosition = b.hasMoveRotation = false;
    const btTransform pose = toBt(p, q) * b.comFrame;
    b.body.setWorldTransform(pose);
    // A kinematic body keeps its start pose: Bullet turns the move into the velocity it pushes with.
    if (!b.rigidbody->isKinematic()) b.body.setInterpolationWorldTransform(pose);
    b.body.updateInertiaTensor();
    b.body.activate();
    world_.updateSingleAabb(&b.body);
    followBody(b);
}

void PhysicsWorld::placeStandalone(ColliderRecord& c) {
    const Transform& t = c.collider->transform();
    c.writtenPosition = t.position();
    c.writtenRotation = t.rotation();
    noteStandaloneBounds(c.object);
    c.object.setWorldTransform(colliderPose(*c.collider));
    world_.updateSingleAabb(&c.object);
    noteStandaloneBounds(c.object);
    c.movedStep = stepNumber_;
}

void PhysicsWorld::followBody(BodyRecord& b) {
    if (b.triggers.empty()) return;
    const btTransform objectPose = b.body.getWorldTransform() * b.comFrameInverse;
    for (ColliderRecord* c : b.triggers) {
        c->object.setWorldTransform(objectPose * c->localToBody);
        world_.updateSingleAabb(&c->object);
        c->movedStep = stepNumber_;
    }
}

void PhysicsWorld::writeBack() {
    for (BodyRecord* b : bodies_) {
        if (!b->inWorld) continue;
        b->previousPosition = b->currentPosition;
        b->previousRotation = b->currentRotation;
        if (!b->body.isActive()) continue;  // asleep: nothing moved
        const btTransform objectPose = b->body.getWorldTransform() * b->comFrameInverse;
        b->currentPosition = toVec3(objectPose.getOrigin());
        b->currentRotation = rotationOf(objectPose);
        Transform& t = b->rigidbody->transform();
        t.setPositionAndRotation(b->currentPosition, b->currentRotation);
        // Read back: under a parent the stored local pose rounds differently.
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
        followBody(*b);
    }
}

void PhysicsWorld::interpolate(float stepFraction) {
    const float f = mathf::clamp01(stepFraction);
    for (BodyRecord* b : bodies_) {
        if (!b->inWorld || b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate) continue;
        const bool still = b->previousPosition == b->currentPosition && b->previousRotation == b->currentRotation;
        if (still && b->writtenPosition == b->currentPosition && b->writtenRotation == b->currentRotation) continue;
        Transform& t = b->rigidbody->transform();
        if (still)
            t.setPositionAndRotation(b->currentPosition, b->currentRotation);
        else
            t.setPositionAndRotation(Vec3::lerp(b->previousPosition, b->currentPosition, f),
                                     Quat::slerp(b->previousRotation, b->currentRotation, f));
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
    }
}

}  // namespace skid
