/*
 * Activates one randomly picked car at start; an empty list or an unset handle changes nothing.
 */
#include "game/race/random_car_spawn.h"

#include "platform/random.h"

namespace skid {

void RandomCarSpawn::start() {
    if (cars.empty()) return;
    const int pick = Random::range(0, static_cast<int>(cars.size()));
    if (GameObject* car = cars[static_cast<std::size_t>(pick)].get()) car->setActive(true);
}

}  // namespace skid
