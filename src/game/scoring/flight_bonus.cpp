#include "game/scoring/flight_bonus.h"

#include <cmath>
#include <string>

#include "game/driving/pause_menu.h"
#include "game/scoring/drift_amount.h"
#include "game/state/sfx_play.h"
#include "game/state/wallet.h"
#include "platform/rewind.h"
#include "platform/time.h"

namespace skid {

void FlightBonus::awake() { speedADD = kPointsPerSecond; }

void FlightBonus::update() {
    if (TimeRewindManager::currentTimeScale() != 1.0f) {
        // A rewind settles the bonus at once: a shown one is paid, a smaller one is dropped.
        if (score <= kShowAbovePoints)
            score = 0.0f;
        else
            pay();
        return;
    }
    if (!car) {
        if (pause && pause->car) car = pause->car;
        return;
    }
    if (car->groundedAll) {
        score += Time::deltaTime() * speedADD;
        canAdd = score > kShowAbovePoints;
        if (bonusText) bonusText->text = canAdd ? "FLIGHT BONUS: " + std::to_string(std::lround(score)) : "";
        return;
    }
    // A flight that never passed 10 keeps its points for the next one.
    if (canAdd) pay();
}

void FlightBonus::pay() {
    if (bonusText) bonusText->text.clear();
    wallet::addCoins(static_cast<int>(score));
    if (drift) {
        drift->allScore = wallet::coins();
        drift->spawnScore(score);
    }
    if (sfx) sfx->play(addSfx);
    score = 0.0f;
    canAdd = false;
}

}  // namespace skid
