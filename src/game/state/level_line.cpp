/*
 * Turns collected experience into player levels and shows the progress. Experience gathers in
 * static fields, and the per-frame step compares it with the threshold, pays the bonus and saves
 * all four values.
 */
#include "game/state/level_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/debug.h"

namespace skid {

std::string levelText(float level) {
    // The size limit keeps the cast within the integer's range; fractions, huge values and NaN
    // take the "%g" path.
    if (std::floor(level) == level && std::fabs(level) < 1e9f) return std::to_string(static_cast<long long>(level));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", level);
    return buffer;
}

void LevelLine::awake() {
    if (auto k = keys::exp(); k.exists()) nowExp = k.get();
    if (auto k = keys::expUP(); k.exists()) expTolvlUP = k.get();
    if (auto k = keys::levelN(); k.exists()) levelN = k.get();
    if (auto k = keys::additionExp(); k.exists()) additionEXP = k.get();
}

void LevelLine::levelUpStep() {
    if (nowExp < expTolvlUP) return;
    // The surplus carries over: from the starting values, 2600 experience leaves 100, level 2 and
    // a new threshold of 2 × 5000 = 10000.
    nowExp = std::max(0.0f, nowExp - expTolvlUP);
    additionEXP = 0;
    Debug::log("lvl UP " + levelText(levelN));
    levelN += 1;
    if (emulator) emulator->showLevelUp();
    // Uses the level already raised above, so the order matters.
    expTolvlUP = levelN * kExpPerLevel;
    wallet::addCoins(kLevelBonusCoins);
    keys::exp().set(nowExp);
    keys::expUP().set(expTolvlUP);
    keys::levelN().set(levelN);
    keys::additionExp().set(additionEXP);
}

void levelLineUI::update() {
    if (lvlN) lvlN->text = levelText(LevelLine::levelN);
    if (img) img->setFillAmount(LevelLine::expTolvlUP > 0 ? LevelLine::nowExp / LevelLine::expTolvlUP : 0.0f);
}

}  // namespace skid
