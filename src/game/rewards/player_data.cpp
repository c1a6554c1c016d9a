/*
 * Keeps a coin count in memory, reads it from the store once in awake and writes it back on each
 * change, so awake must run before the count is used.
 */
#include "game/rewards/player_data.h"

#include <algorithm>
#include <string>

#include "game/state/keys.h"
#include "platform/store.h"

namespace skid::Pardey {

void PlayerData::awake() { coins_ = keys::playerCoins().get(); }

void PlayerData::setCoins(int value) {
    coins_ = std::max(0, value);
    if (coinText) coinText->text = std::to_string(coins_);
    keys::playerCoins().set(coins_);
    prefs().flush();
}

}  // namespace skid::Pardey
