#include "game/state/player_coins.h"

#include <string>

#include "game/state/keys.h"

namespace skid {

void PlayerCoins::update() {
    if (!text) return;
    if (inGame) {
        if (drift) text->text = std::to_string(drift->runningCoins());
        return;
    }
    const auto key = isGems ? keys::gems() : keys::coins();
    // Until the key exists the label keeps what the scene gave it.
    if (key.exists()) text->text = std::to_string(key.get());
}

}  // namespace skid
