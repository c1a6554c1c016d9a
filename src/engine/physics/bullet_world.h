// Bullet's dispatcher and dynamics world with the game's rules added: the layer collision
// matrix and the per-body spin limit.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace skid {

/// Ignored layer pairs: bit b of row a (kept symmetric).
using LayerMatrix = std::array<std::uint32_t, 32>;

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
};

}  // namespace skid
