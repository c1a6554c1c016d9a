// The wheel and spoiler screens of the garage: their selectors with the designs' terms, the
// close-up cameras on the car worked on, the offers, the disc colour picker and their keys.
#pragma once

#include "content/garage/garage_parts.h"

namespace skid::content {

/// One design's terms: bought for coins, or for gems, or opened by a level; all zero: owned
/// from the start.
struct PartOffer {
    int coins = 0;
    int gems = 0;
    float level = 0.0f;
};

/// The terms of the disc designs, design 0 first (every car starts on design 0).
const std::vector<PartOffer>& discOffers();
/// The terms of the spoiler designs.
const std::vector<PartOffer>& spoilerOffers();

/// Adds the wheel screen and its entry on the customisation screen, and fills the spoiler
/// screen; the selectors go on an object "PartSelectors" and into `parts.menu`.
void buildCustomiseScreens(GarageParts& parts);

}  // namespace skid::content
