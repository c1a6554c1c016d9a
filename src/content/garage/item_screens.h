// The item menu of the garage: three categories of items bought with stars, each shown as a
// turning model in front of the hall camera.
#pragma once

#include "content/garage/garage_parts.h"

namespace skid::content {

/// The menu, opened from the hall panel (and I), left with its OK button or Escape.
void buildItemMenu(GarageParts& parts);

}  // namespace skid::content
