// The keys of the upgrade window: up and down choose a row, Return buys its next level with
// coins and G (or the pad's nitro button) with gems.
#pragma once

#include <vector>

#include "game/garage/upgrade_cars.h"
#include "platform/ui.h"

namespace skid {

class UpgradeRowKeys : public Behaviour {
public:
    Handle<UpgradeCars> window;
    /// The row names, tinted `chosenColor` on the chosen row.
    std::vector<Handle<Text>> rowNames;
    Color normalColor = Color::white(), chosenColor = Color::white();
    int row = 0;

    void onEnable() override;
    void update() override;

private:
    long long enabledFrame_ = -1;  // the press that opened the window is not also a purchase
};

}  // namespace skid
