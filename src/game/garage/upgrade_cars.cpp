/*
 * Copies the current car's stored levels into a working list, sells single steps from it and
 * writes it back after each sale. Opening the window loads the list, and the per-frame update
 * redraws prices, buttons and pips from it, so a purchase needs no refresh call of its own.
 */
#include "game/garage/upgrade_cars.h"

#include <string>

#include "game/garage/part_selector.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"

namespace skid {

void UpgradeCars::openStats() {
    // Loading comes first, so the window never appears with another car's levels.
    loadStats();
    showObject(playerUI, false);
    showObject(upgradeWindow, true);
}

void UpgradeCars::closeStats() {
    showObject(upgradeWindow, false);
    showObject(playerUI, true);
}

void UpgradeCars::loadStats() {
    // The car is remembered so that saving writes to the car the levels were read from, even if
    // Config::car changes meanwhile.
    car_ = Config::car;
    for (int i = 0; i < static_cast<int>(stats.size()); ++i) stats[i] = keys::upgradeLevel(i, car_);
}

void UpgradeCars::saveStats() {
    for (int i = 0; i < static_cast<int>(stats.size()); ++i) keys::stats(i, car_).set(stats[i]);
}

void UpgradeCars::buy(int stat, bool gems) {
    if (!inTable(stats, stat)) return;
    // The top level has no next step to sell (the row's button is hidden there too).
    if (stats[stat] >= kTopLevel) return;
    const std::vector<int>& prices = gems ? priceStatsGem : priceStats;
    if (!inTable(prices, stats[stat])) return;
    // The current level is the index: at level 3, entry 3 is the price of reaching 4.
    const int price = prices[stats[stat]];
    // Payment comes before the level rises; when the wallet refuses, nothing is changed or saved.
    if (!(gems ? wallet::spendGems(price) : wallet::spendCoins(price))) return;
    ++stats[stat];
    saveStats();
}

const std::vector<Handle<UiImage>>* UpgradeCars::pips(int row) const {
    switch (row) {
        case 0: return &block1;
        case 1: return &block2;
        case 2: return &block3;
        case 3: return &block4;
        case 4: return &block5;
        default: return nullptr;
    }
}

void UpgradeCars::update() {
    for (int i = 0; i < static_cast<int>(stats.size()); ++i) {
        const bool more = stats[i] < kTopLevel;
        if (more) {
            if (inTable(priceText, i) && priceText[i] && inTable(priceStats, stats[i]))
                priceText[i]->text = std::to_string(priceStats[stats[i]]);
            if (inTable(priceTextGem, i) && priceTextGem[i] && inTable(priceStatsGem, stats[i]))
                priceTextGem[i]->text = std::to_string(priceStatsGem[stats[i]]);
        }
        if (inTable(upgradeButtons, i)) showObject(upgradeButtons[i], more);
        const std::vector<Handle<UiImage>>* row = pips(i);
        if (!row) continue;
        // Pip j lights when j is below the level, so level 3 lights pips 0, 1 and 2.
        for (int j = 0; j < static_cast<int>(block1.size()) && j < static_cast<int>(row->size()); ++j)
            if ((*row)[j]) (*row)[j]->color = j < stats[i] ? colorOn : colorOff;
    }
}

}  // namespace skid
