// The upgrade window: each statistic of the current car raised one level at a time, 1 to 10,
// for coins or gems at a price set by the level reached, with a row of pips per statistic.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class UpgradeCars : public Behaviour {
public:
    static constexpr int kTopLevel = 10;

    Handle<GameObject> upgradeWindow, playerUI;  // the window; the garage panel it replaces
    /// Level of each statistic of the current car, 1..10; its length is the number of statistics.
    std::vector<int> stats;
    /// Indexed by level L (1..9): the price of the step from L to L + 1; index 0 is never read.
    std::vector<int> priceStats, priceStatsGem;
    std::vector<Handle<GameObject>> upgradeButtons;     // per statistic: the row's buy buttons
    std::vector<Handle<Text>> priceText, priceTextGem;  // per statistic
    /// The level pips of rows 0..4; every row draws as many as block1 holds.
    std::vector<Handle<UiImage>> block1, block2, block3, block4, block5;
    Color colorOn, colorOff;

    /// Loads the levels of Config::car and shows the window.
    void openStats();
    void closeStats();
    void unlockStat(int stat) { buy(stat, false); }
    void unlockStatGem(int stat) { buy(stat, true); }
    void loadStats();
    void saveStats();

    void update() override;

private:
    void buy(int stat, bool gems);
    const std::vector<Handle<UiImage>>* pips(int row) const;
    int car_ = 0;  // the car the window opened on
};

}  // namespace skid
