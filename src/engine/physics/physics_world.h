// The physics world a World owns: Bullet plus the records of the enabled bodies and colliders.
// One step: bring Bullet up to date with game code, step it once, write the poses back into the
// transforms, then find the trigger and contact pairs and call the behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_records.h"

namespace skid {

/// Two colliders touching or overlapping, ordered by instance id (idA < idB).
struct TouchPair {
    std::uint64_t idA = 0, idB = 0;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    int firstContact = 0, contactCount = 0;  // contact points, normals towards a
    btVector3 impulseOnA{0, 0, 0};
};

inline bool keyLess(const TouchPair& x, const TouchPair& y) {
    return x.idA < y.idA || (x.idA == y.idA && x.idB < y.idB);
}
inline bool sameKey(const TouchPair& x, const TouchPair& y) { return x.idA == y.idA && x.idB == y.idB; }

/// One contact point (or trigger overlap) found by a pair search.
struct TouchEntry {
    TouchPair pair;
    int order = 0;  // discovery order, keeps the sort stable
    ContactPoint point;
    btScalar impulse = 0;
};

enum class TouchKind { Enter, Stay, Exit };

struct TouchEvent {
    TouchKind kind;
    bool trigger;
    Handle<Collider> a, b;
    TouchPair pair;
};

class PhysicsWorld final : public PhysicsStepper {
public:
    /// Takes its poses from `moved`: the transforms that changed since the last sync.
    explicit PhysicsWorld(MovedTransforms& moved);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float seconds) override;
    void interpolate(float stepFraction) override;

    /// Takes in component changes and every transform game code moved since the last sync; runs
    /// before each step and each query, and costs only what moved.
    void syncTransforms();
    /// Rebuilds what component changes invalidated: shapes, compounds, body settings.
    void updateStructure();
    /// The mesh uv at a triangle-mesh hit, from the mesh collider's pose now; zero otherwise.
    static Vec2 textureCoordAt(const RaycastHit& hit);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 metersPerSecondSquared);
    void setLayersIgnored(int layerA, int layerB, bool ignore);
    bool layersIgnored(int layerA, int layerB) const;

    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool triggers);
    void raycastEach(std::span<const RayQuery> rays, std::span<RaycastHit> hits, int layerMask, bool triggers);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool triggers);
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                    bool triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask, bool triggers);

    // --- component hooks ---
    void enableCollider(ColliderRecord& collider);
    /// Takes it out and reports exits for whatever it touched, at once.
    void disableCollider(ColliderRecord& collider);
    void releaseCollider(ColliderRecord& collider);
    /// Re-placed before the next step or query; `shapeChanged` also rebuilds its shape.
    void markDirty(ColliderRecord& collider, bool shapeChanged);
    void enableBody(BodyRecord& body);
    void disableBody(BodyRecord& body);
    void releaseBody(BodyRecord& body);
    /// Settings re-applied before the next step or query; `shapeChanged` also rebuilds the
    /// compound, centre of mass and inertia.
    void markDirty(BodyRecord& body, bool shapeChanged);
    /// A move target was set: applied by the next sync.
    void queueMove(BodyRecord& body);

private:
    // physics_structure.cpp
    void queue(ColliderRecord& collider);
    void queue(BodyRecord& body);
    void placeCollider(ColliderRecord& collider);
    void detachCollider(ColliderRecord& collider);
    void rebuildBody(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void addBodyToWorld(BodyRecord& body);
    void removeBodyFromWorld(BodyRecord& body);
    void addObjectToWorld(ColliderRecord& collider);
    void removeObjectFromWorld(ColliderRecord& collider);
    void resetIfEmpty();
    void markSubtree(const Transform& root);
    void wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void wakeAround(const btCollisionObject& object);

    // physics_sync.cpp
    void followPose(const Transform& transform, BodyRecord* body, ColliderRecord* collider);
    void unfollowPose(const Transform& transform, BodyRecord* body, ColliderRecord* collider);
    /// Lists the bodies and colliders that take their pose from `moved` or below it.
    void collectFollowers(const Transform& moved);
    void pend(BodyRecord& body);
    void syncPoses();
    void applyGravity();
    void teleportBody(BodyRecord& body, Vec3 position, Quat rotation);
    void applyMoveTargets(BodyRecord& body);
    void placeStandalone(ColliderRecord& collider);
    void followBody(BodyRecord& body);
    void writeBack();

    // physics_triggers.cpp
    struct TriggerProbe;
    void findTriggerPairs();
    /// Keeps the tree of the triggers that did not move this step, and has those a standalone
    /// collider came near, left or moved by forget their neighbours.
    void refreshRestingTriggers();
    void forgetResting(ColliderRecord& trigger);
    void searchRestingTrigger(ColliderRecord& trigger);
    void finishTriggerPairs();
    /// A standalone collider's bounds before or after it came, went or moved.
    void noteStandaloneBounds(const btCollisionObject& object);

    // physics_events.cpp
    void findCollisionPairs();
    /// Whether two colliders may report each other: not parts of one object or body, layers meet.
    bool canTouch(const ColliderRecord& a, const ColliderRecord& b) const;
    bool unmoved(const ColliderRecord& collider) const { return collider.movedStep < stepNumber_; }
    void addEntry(ColliderRecord& x, ColliderRecord& y, const ContactPoint& point, btScalar impulse);
    /// Carries over last step's overlap of a trigger pair where neither side moved.
    void keepTriggerPair(ColliderRecord& trigger, ColliderRecord& other);
    void queueEvents(std::vector<TouchPair>& current, std::vector<TouchPair>& previous, bool trigger);
    void dispatchEvents();
    void deliver(const TouchEvent& event, bool sideA, Collision& scratch);
    /// Reports exits for every pair of a collider leaving the simulation.
    void dropPairs(ColliderRecord& collider);

    LayerMatrix ignoredLayers_{};
    btDefaultCollisionConfiguration config_;
    LayerDispatcher dispatcher_;
    GameBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    GameDynamicsWorld world_;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool gravityDirty_ = false;
    float stepSeconds_ = 0.02f;
    std::uint64_t stepNumber_ = 1;

    // Who follows which transform; the transform counts them, so most need no look-up.
    struct PoseFollowers {
        std::vector<BodyRecord*> bodies;
        std::vector<ColliderRecord*> colliders;
    };
    MovedTransforms& moved_;
    std::unordered_map<const Transform*, PoseFollowers> followers_;
    std::vector<BodyRecord*> pendingBodies_;  // scratch of a sync
    std::vector<ColliderRecord*> pendingColliders_;
    std::uint64_t nextOrder_ = 1;

    std::vector<BodyRecord*> bodies_;          // enabled, in enable order
    std::vector<ColliderRecord*> statics_;   // standalone solid colliders in the Bullet world
    std::vector<ColliderRecord*> triggerObjects_;  // triggers in the Bullet world, standalone or following a body
    std::vector<ColliderRecord*> dirtyColliders_;
    std::vector<BodyRecord*> dirtyBodies_;

    std::vector<TouchEntry> entries_;  // scratch of the pair searches
    std::vector<ContactPoint> contacts_;
    std::vector<TouchPair> collisions_, previousCollisions_;
    std::vector<TouchPair> triggers_, previousTriggers_;
    btDbvt restingTree_;  // bounds of the triggers that did not move this step
    std::vector<btDbvtVolume> changedBounds_;  // of standalone colliders, since the last trigger search
    std::vector<TouchEvent> events_;
    Collision collision_;  // reused for every collision callback
};

/// The enabled Rigidbody a collider moves with: the nearest on its object or above it.
Rigidbody* owningRigidbody(const Collider& collider);

}  // namespace skid
