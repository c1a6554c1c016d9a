// Collectible coins: touching one pays the item currency; coming near one sends it flying to
// the car.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid {

class PickUpManager;

/// Pays once, says so, and hides for the rest of the run.
class CoinPickup : public Behaviour {
public:
    // --- scene values ---
    /// Stars paid into the item wallet.
    int stars = 1;
    /// Shows "Pick Up Coin" when set.
    Handle<PickUpManager> messages;
    /// Template of the floating "+N" label built where the coin was; none when empty.
    std::string scoreLabel;
    /// The coin's own trigger and look; those on its object when unset.
    Handle<Collider> col;
    Handle<MeshRenderer> rend;

    // --- state ---
    bool collected = false;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

/// The wider trigger around a coin: a player's car entering it becomes the coin's target.
class CoinMagnet : public Behaviour {
public:
    Handle<CoinPickup> coin;
    /// Metres the coin flies each physics step.
    float speedFly = 0.5f;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace skid
