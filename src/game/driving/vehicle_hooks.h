// The game's additions to the vehicle package: upgrade levels, wheel discs, per-vehicle
// adjustments, the network flag, the nitro top-up on knocks and the rivals' reset.
#pragma once

#include "platform/vehicle.h"

namespace skid {

class GameVehicleHooks final : public VehicleHooks {
public:
    /// Nitro top-up range for a knock against something movable.
    static constexpr float kKnockNitroMin = 0.05f, kKnockNitroMax = 0.08f;

    void onControllerCreated(VehicleController& car) override;
    void onControllerStart(VehicleController& car) override;
    void onCollision(VehicleController& car, const Collision& collision) override;
    void onHardCollision(VehicleController& car, const Collision& collision) override;
    bool onAutoReset(VehicleController& car) override;
    void onCameraCreated(VehicleCamera& camera) override;
    float effectVolume() override;
    bool onEngineSound(const VehicleController& car, AudioSource& engine) override;
};

/// Installs the game's hooks into the vehicle package (once per process is enough).
void installGameVehicleHooks();

/// The engine (torque, launch limit, tyre grip), top speed and front anti-roll stiffness after
/// the upgrade levels in `stats`.
void applyUpgrades(VehicleController& car);

}  // namespace skid
