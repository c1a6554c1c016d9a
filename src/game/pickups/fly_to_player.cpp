/*
 * Homes in on Player: each physics step turns to face it, then moves forward by SpeedFly, a
 * distance per step.
 */
#include "game/pickups/fly_to_player.h"

namespace skid {

void flytoPlayer::awake() {
    if (GameObject* player = GameObject::find("Player")) Player = &player->transform();
}

void flytoPlayer::fixedUpdate() {
    if (!Player) return;
    transform().lookAt(Player->position());
    transform().translate(Vec3::forward() * SpeedFly);
}

}  // namespace skid
