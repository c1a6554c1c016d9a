// Prices and level gates of the cars, and the catalogue and car window built from them.
#pragma once

#include <vector>

#include "content/garage/garage_parts.h"
#include "content/garage/hall.h"

namespace skid::content {

/// One car's terms. A minute of free ride pays the autopilot's plain drifting about 160 coins
/// and 1200 experience (a level and its 500 coins after two minutes); a driver who also lands
/// the jump makes about 800. So the first car is a few minutes away, the last ones hours.
struct CarOffer {
    int coins;
    int gems;
    /// 0: bought; else the player level that unlocks it in the hall (the car window still
    /// sells it for coins).
    float level;
};

/// Every car id's offer, unique vehicles last.
const std::vector<CarOffer>& carOffers();

/// The catalogue on the hall's car detector, with the buttons and offers beside the car touched,
/// in `parts.menuUi`. Fills `parts.check`, `parts.paintButton` and `parts.upgradeButton`.
void buildCatalogue(GarageParts& parts, const Hall& hall, int mainCar);

/// The car selection window over the showroom spot, wired to `parts.menu`.
void buildCarWindow(GarageParts& parts, const Hall& hall);

}  // namespace skid::content
