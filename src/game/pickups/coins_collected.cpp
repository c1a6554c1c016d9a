/*
 * Rewrites the counter from Config::stars every frame and moves it to the spot for its digit
 * count.
 */
#include "game/pickups/coins_collected.h"

#include <string>

#include "game/state/config.h"

namespace skid {

// Later tests override earlier ones: 250 passes the first two and ends at 2.
int coinsCollected::placement(int count) {
    int index = 0;
    if (count > 9) index = 1;
    if (count >= 100) index = 2;
    if (count >= 1000) index = 3;
    return index;
}

void coinsCollected::update() {
    if (!texto) return;
    texto->text = std::to_string(Config::stars);
    const auto& spot = pos[static_cast<std::size_t>(placement(Config::stars))];
    if (spot) texto->transform().setPosition(spot->position());
}

}  // namespace skid
