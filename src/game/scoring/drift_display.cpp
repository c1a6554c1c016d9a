// The display-and-banking half of the drift scorer's frame, and the multiplier ladder.
#include <climits>
#include <cmath>
#include <string>

#include "game/driving/nitro.h"
#include "game/scoring/drift_amount.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "game/state/wallet.h"
#include "platform/rewind.h"

namespace skid {

namespace {

constexpr float kFullGauge = 100.0f;
// Points the gauge must hold before the ladder counts any (earnCoins starts below them).
constexpr int kLadderStartPoints = 100;
constexpr float kSpinDegreesPerSecond = -500.0f;
constexpr int kPointsPerCoin = 10;
constexpr float kPointsPerFullNitro = 5000.0f;

std::string ladderLabel(int level) { return std::to_string(level) + "X"; }

// One rung: reached when earnCoins passes `above` (and stays within `atMost`) while the label
// still shows the rung below.
struct Rung {
    int above;
    int atMost;
    int level;
};
// Tested from the top down: a raise writes a label only an already tested rung would match,
// so the label climbs at most one rung per frame.
constexpr Rung kRungs[] = {
    {25000, INT_MAX, 7}, {10000, INT_MAX, 6}, {5000, INT_MAX, 5},
    {3000, INT_MAX, 4},  {1500, INT_MAX, 3},  {500, 1500, 2},
};
constexpr int kFirstRungTop = 500;

// Higher ladder levels drain the gauge faster.
float driftDrainFactor(int xScore) {
    switch (xScore) {
        case 2: return 1.5f;
        case 3: return 1.75f;
        case 4: return 2.0f;
        case 5: return 2.25f;
        case 6: return 2.5f;
        case 7: return 3.0f;
        default: return 1.0f;
    }
}

}  // namespace

void DriftAmount::showAndBank(float dt) {
    if (TimeRewindManager::currentTimeScale() != 1.0f) {
        driftAmount = 0.0f;
        if (driftWheel) driftWheel->setFillAmount(0.0f);
    }
    if (gameplayCanvas && driftCanvas && driftCanvas->activeSelf() != gameplayCanvas->activeSelf())
        driftCanvas->setActive(gameplayCanvas->activeSelf());

    if (!stopCalculate && !canDrift) {
        if (driftAmount > 0.0f) {
            inst = false;
            driftAmount -= dt * (speedAdd / 1.5f) * driftDrainFactor(xScore);
        } else {
            bankDrift();
        }
    }
    // The wallet also changes outside banking (a level-up's reward): the read-out shows it the
    // frame it does.
    if (isFreeRide) allScore = wallet::coins();
    if (driftCoins) driftCoins->text = std::to_string(allScore);
    if (gameFinished) return;

    if (driftAmount == 0.0f) {
        if (driftWheel) driftWheel->transform().setRotation(Quat::identity());
        if (driftText) driftText->text.clear();
        if (driftXText) driftXText->gameObject().setActive(false);
        return;
    }
    if (driftWheel) driftWheel->setFillAmount(driftAmount / kFullGauge);
    if (!canBeDrifting) return;

    earnCoins = static_cast<int>(addScore) - kLadderStartPoints;
    if (driftWheel && driftAmount >= kFullGauge)
        driftWheel->transform().rotate(Vec3{0.0f, 0.0f, dt * kSpinDegreesPerSecond});
    if (driftText) driftText->text = std::to_string(std::lround(addScore));
    if (driftXText) driftXText->gameObject().setActive(true);
    runLadder();
}

void DriftAmount::bankDrift() {
    driftAmount = 0.0f;
    stopCalculate = true;
    canBeDrifting = false;
    const int points = static_cast<int>(addScore);
    if (points > 0) ++driftsBanked;
    if (isFreeRide) {
        wallet::addCoins(static_cast<int>(addScore / kPointsPerCoin));
        allScore = wallet::coins();
        LevelLine::addExp(addScore);
        xScore = 1;
    } else {
        allScore += points;
    }
    addNitro(addScore / kPointsPerFullNitro);
    if (manager) manager->driftScore = allScore;
    if (addScore > 0.0f && !inst) {
        showFloatingLabel(isFreeRide ? points / kPointsPerCoin : points, completeColor);
        if (sfx) sfx->play(addSFX);
        inst = true;
    }
    addScore = 0.0f;
}

void DriftAmount::runLadder() {
    if (!driftXText) return;
    std::string& label = driftXText->text;
    for (const Rung& rung : kRungs) {
        if (earnCoins <= rung.above || earnCoins > rung.atMost || label != ladderLabel(rung.level - 1)) continue;
        MultimleScore = rung.level;
        if (xScore <= rung.level - 1) {
            xScore = rung.level;
            label = ladderLabel(rung.level);
        }
    }
    if (earnCoins > 0 && earnCoins <= kFirstRungTop) {
        MultimleScore = 1;
        if (xScore == 1) label = ladderLabel(1);
    }
}

}  // namespace skid
