// The choice of the walking character in the garage: the man or the woman walks the hall.
#pragma once

#include "content/garage/garage_parts.h"

namespace skid::content {

/// The hall walker's two looks, the one of Config::isMan shown with the car detector and the
/// hall camera on it; coming back from a map the garage first asks which one walks.
void buildDriverChoice(GarageParts& garage);

}  // namespace skid::content
