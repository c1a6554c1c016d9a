// The choice of the walking character in the garage: the man or the woman walks the hall.
#pragma once

#include "content/garage/garage_parts.h"

namespace skid::content {

/// Two figures on the hall's walker, the one in Config::isMan shown with the car detector and
/// the hall camera on it; coming back from a map the garage first asks which one walks.
void buildDriverChoice(GarageParts& garage);

}  // namespace skid::content
