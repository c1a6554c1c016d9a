/*
 * Handles a coin in two stages that share its collected flag. CoinMagnet gives the coin a
 * flytoPlayer component aimed at the car that entered; when the player then touches the coin
 * itself, CoinPickup pays the stars, saves them and hides the coin. The flag is set before paying,
 * so further contacts pay nothing and the magnet ignores the coin.
 */
#include "game/pickups/coin_pickup.h"

#include "game/pickups/add_score.h"
#include "game/pickups/fly_to_player.h"
#include "game/pickups/pick_up_manager.h"
#include "game/state/config.h"
#include "platform/resources.h"

namespace skid {

namespace {
constexpr int kCoinMessage = 2;
}  // namespace

void CoinPickup::awake() {
    if (!col) col = getComponent<Collider>();
    if (!rend) rend = getComponent<MeshRenderer>();
}

void CoinPickup::onTriggerEnter(Collider& other) {
    if (collected || !other.compareTag("Player")) return;
    collected = true;
    Config::stars += stars;
    Config::saveStars();
    if (col) col->setEnabled(false);
    if (rend) rend->setEnabled(false);
    // Without this the hidden coin would go on chasing the car.
    if (auto* homing = getComponent<flytoPlayer>()) GameObject::destroy(homing);
    if (messages) messages->showPick(kCoinMessage);
    if (scoreLabel.empty()) return;
    if (GameObject* label = Resources::instantiate(scoreLabel, transform().position(), Quat::identity()))
        if (auto* score = label->getComponentInChildren<addScore>(true)) score->AddScore(static_cast<float>(stars));
}

void CoinMagnet::onTriggerEnter(Collider& other) {
    if (!coin || coin->collected || !other.compareTag("Player")) return;
    auto* homing = coin->getComponent<flytoPlayer>();
    if (!homing) homing = coin->gameObject().addComponent<flytoPlayer>();
    // A car that comes later (the player took another one) takes over the coin.
    Rigidbody* body = other.attachedRigidbody();
    // Aims at the body when there is one, since the collider that entered may be just one part of
    // the car. This also replaces a target that flytoPlayer::awake() found by name.
    homing->Player = body ? &body->transform() : &other.transform();
    homing->SpeedFly = speedFly;
}

}  // namespace skid
