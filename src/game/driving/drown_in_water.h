// Water over the map: the player's car or walker falling in starts the drowning screen; the
// pause screen's water step then puts them back on the nearest shore point.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/orbit_camera.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace skid {

class SelectCar;
class nitro;
class pauseMenu;

/// What the water asks of a car in a networked game. The networked car component implements
/// it and sits two levels above the car's collider.
class NetworkedCar : public Behaviour {
public:
    /// The car belongs to the player on this device.
    virtual bool localCar() const = 0;
};

/// A trigger volume over water.
class DrowInWater : public Behaviour {
public:
    /// Share of Config::volume the drowning sound plays at.
    static constexpr float kDrownVolume = 0.4f;

    // --- scene references ---
    Handle<SelectCar> moveon;
    Handle<VehicleCamera> cam;
    /// On-foot orbit camera, held still while the walker drowns.
    Handle<OrbitCamera> camPlayer;
    Handle<GameObject> AllUI, DrownUI;
    Handle<AudioSource> audi;
    /// Name of the splash effect's template, spawned where the car or walker fell in.
    std::string ops;
    Handle<pauseMenu> pause;
    Handle<skid::nitro> nitro;

    // --- state ---
    /// The walker, not the car, fell in.
    bool playerInWater = false;
    /// The walker's object once it fell in.
    Handle<GameObject> playersingle;
    /// A drowning is in progress; cleared by the pause screen's water step.
    bool Drowned = false;

    void onTriggerEnter(Collider& other) override;

private:
    void carFellIn(Collider& car);
    void walkerFellIn(Collider& walker);
    void startDrowning();
    void splash(const Transform& at) const;
    bool walking() const;
};

}  // namespace skid
