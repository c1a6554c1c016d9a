// Engine-side state behind the platform's Rigidbody and Collider: the Bullet objects and the
// bookkeeping the physics world keeps for them. Each record is owned by its component.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ray_cast.h"
#include "engine/physics/triangle_grid.h"
#include "platform/physics.h"

namespace skid {

/// What a Bullet collision object's user pointer refers to, kept in its user index.
enum class ObjectKind : int { Collider = 1, Body = 2 };

/// Geometry built from a collider's settings and its object's scale.
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    // Scaled vertices and indices a triangle mesh shape points into.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<TriangleGrid> rayGrid;  // a static triangle mesh's, for rays
    float volumeCubicMeters = 0.0f;  // weights the colliders of a compound body
    bool concave = false;            // a static triangle mesh
    Vec3 builtScale;                 // object scale the shape was built at
};

struct ColliderRecord {
    explicit ColliderRecord(Collider& owner) : collider(&owner) {}

    Collider* collider;
    const Transform* transform = nullptr;  // the collider's, set when enabled
    Vec3 writtenPosition;  // standalone: object pose last copied into Bullet
    Quat writtenRotation;
    std::uint64_t order = 0;   // standalone: when it entered the world, the order syncs keep
    bool posePending = false;  // its transform moved: in the sync's list to check
    PhysicsWorld* world = nullptr;  // set when first enabled
    ColliderShape geometry;
    /// Used when standalone: a static collider or a trigger (triggers never join a compound).
    btCollisionObject object;
    bool enabled = false;         // component enabled and object active
    bool shapeDirty = true;       // settings or scale changed
    bool queued = false;          // in the world's dirty list
    BodyRecord* body = nullptr;   // the body it moves with
    bool inCompound = false;      // a child of body->compound
    bool objectInWorld = false;   // `object` is in the Bullet world
    bool objectIsTrigger = false; // entered Bullet as a trigger (so in that list)
    btTransform localToBody;      // attached trigger: pose in its body's object frame
    std::uint64_t movedStep = 0;  // step number of the last teleport or (re)placement
    // A resting trigger's standalone neighbours by bounds, kept while nothing near it changes.
    std::vector<ColliderRecord*> neighbours;
    bool neighboursKnown = false;
    std::uint64_t neighboursMovedStep = 0;  // its movedStep when they were found
    btDbvtNode* restingLeaf = nullptr;  // a resting trigger's leaf in the world's tree
    std::uint64_t restingSince = 0;     // its movedStep when the leaf was placed
};

struct BodyRecord {
    explicit BodyRecord(Rigidbody& owner);

    Rigidbody* rigidbody;
    const Transform* transform = nullptr;  // the body's, set when enabled
    bool inWorld = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool posePending = false;  // moved or given a move target: in the sync's list to check
    std::uint64_t order = 0;   // when it was enabled, the order syncs keep
    Vec3 writtenPosition;  // pose last put in the transform
    Quat writtenRotation;

    PhysicsWorld* world = nullptr;
    btCompoundShape compound;
    btRigidBody body;
    std::vector<ColliderRecord*> children;  // compound child i is children[i]
    std::vector<ColliderRecord*> triggers;  // attached triggers that follow the body
    /// Bullet's body frame (centre of mass, principal axes) in the object's frame.
    btTransform comFrame = btTransform::getIdentity();
    btTransform comFrameInverse = btTransform::getIdentity();
    btVector3 principalInertia{1, 1, 1};  // per kg
    bool customCenterOfMass = false;
    Vec3 centerOfMass;
    bool enabled = false;
    bool shapeDirty = true;
    bool settingsDirty = true;
    bool queued = false;
    // Object poses after the last two steps, for interpolation.
    Vec3 previousPosition, currentPosition;
    Quat previousRotation, currentRotation;
    btVector3 velocityBeforeStep{0, 0, 0};
    Vec3 movePosition;
    Quat moveRotation;
    RestingNear restingNear;  // of the rays it casts past itself, such as a car's wheels
};

/// The record behind a Bullet collision object, by kind; null for foreign objects.
inline ColliderRecord* colliderOf(const btCollisionObject* object) {
    return object && object->getUserIndex() == int(ObjectKind::Collider)
               ? static_cast<ColliderRecord*>(object->getUserPointer())
               : nullptr;
}
inline BodyRecord* bodyOf(const btCollisionObject* object) {
    return object && object->getUserIndex() == int(ObjectKind::Body)
               ? static_cast<BodyRecord*>(object->getUserPointer())
               : nullptr;
}
/// The collider a query or contact touched: compound child `childIndex` of a body, or the
/// standalone collider itself.
inline ColliderRecord* colliderAt(const btCollisionObject* object, int childIndex) {
    if (ColliderRecord* c = colliderOf(object)) return c;
    BodyRecord* b = bodyOf(object);
    if (!b || childIndex < 0 || childIndex >= int(b->children.size())) return nullptr;
    return b->children[childIndex];
}
/// Layer of the object whose collisions a Bullet object stands for.
int layerOf(const btCollisionObject& object);

}  // namespace skid
