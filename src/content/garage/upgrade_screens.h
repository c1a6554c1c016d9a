// The upgrade window of the garage: five statistics of the current car, their level pips and
// the price of the next level in coins and in gems.
#pragma once

#include <vector>

#include "content/garage/garage_parts.h"

namespace skid::content {

/// The statistics' names, in the order the vehicle reads their levels: the engine (torque and
/// launch), top speed, handling (front anti-roll), air control (gravity in the air), turbo.
const std::vector<const char*>& statisticNames();
/// Index L prices the step from level L to L + 1 (L from 1 to 9); index 0 is never read.
const std::vector<int>& upgradeCoinPrices();
const std::vector<int>& upgradeGemPrices();

/// The window, opened by `parts.upgradeButton` (and U) and closed by its back button (and Escape).
void buildUpgradeWindow(GarageParts& parts);

}  // namespace skid::content
