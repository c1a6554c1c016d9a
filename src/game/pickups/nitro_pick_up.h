// A nitro pickup on the road: fills the player's nitro tank and comes back after a minute.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid {

class SelectCar;
class nitro;
class sfxPlay;

class nitroPickUp : public Behaviour {
public:
    /// Seconds until a taken pickup is back.
    static constexpr float kReArmSeconds = 60.0f;
    /// Share of the effect volume the pickup sound plays at.
    static constexpr float kSoundVolume = 0.7f;

    // --- scene values ---
    /// The pickup's own trigger and look; those on its object when unset.
    Handle<Collider> col;
    Handle<MeshRenderer> rend;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> audi;
    Handle<SelectCar> selectCar;
    /// The tank to fill; the car loader's when unset.
    Handle<nitro> nitroU;
    /// Template of the floating text shown when taken; none when empty.
    std::string TextPickup;

    // --- state ---
    float activeWait = 0.0f;  ///< seconds until it is back
    bool activated = true;    ///< armed

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void show(bool visible);
    nitro* tank() const;
};

}  // namespace skid
