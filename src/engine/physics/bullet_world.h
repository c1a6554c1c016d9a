// Bullet's broadphase, dispatcher and dynamics world with the game's rules added: a count of
// changes to the resting proxies, the layer collision matrix and the per-body spin limit.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace skid {

/// Ignored layer pairs: bit b of row a (kept symmetric).
using LayerMatrix = std::array<std::uint32_t, 32>;

/// Counts every change to its set of resting proxies (Bullet's fixed tree), so a query may keep
/// what it found there for as long as the count stands.
class GameBroadphase final : public btDbvtBroadphase {
public:
    /// Changes whenever a proxy joins or leaves the resting set or that tree is rebalanced.
    std::uint64_t restingRevision() const { return restingRevision_; }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    std::uint64_t restingRevision_ = 1;
};

/// Skips the narrow phase and the contact response of pairs whose layers ignore each other.
/// Checked every step, so layer changes apply to pairs that already overlap.
class LayerDispatcher final : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const LayerMatrix& ignored)
        : btCollisionDispatcher(config), ignored_(ignored) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
    bool layersMeet(int layerA, int layerB) const { return ((ignored_[layerA] >> layerB) & 1u) == 0; }
    bool layersMeet(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    const LayerMatrix& ignored_;
};

class GameDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    /// Clamps each body's spin to its maxAngularVelocity after the solver, before it moves.
    void integrateTransforms(btScalar timeStep) override;
    /// Sweeps ahead only the bodies with a motion threshold: Bullet predicts every body's next
    /// pose here and throws it away for the others.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> swept_;  // scratch of createPredictiveContacts
};

}  // namespace skid
