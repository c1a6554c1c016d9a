/*
 * Moves the player to a randomly picked spawn point on waking; without the flag, player or points
 * nothing moves.
 */
#include "game/race/spawn_set.h"

#include "platform/random.h"

namespace skid {

void SpawnSet::awake() {
    if (!RandomSpawn || !player || spawnPoints.empty()) return;
    const int pick = Random::range(0, static_cast<int>(spawnPoints.size()));
    if (Transform* point = spawnPoints[static_cast<std::size_t>(pick)].get())
        player->setPositionAndRotation(point->position(), point->rotation());
}

}  // namespace skid
