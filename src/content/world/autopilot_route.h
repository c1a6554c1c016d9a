// The autopilot's lap of the free-ride world: around the jump's east side, a run-up from the
// south, over the jump.
#pragma once

#include "game/driving/autopilot.h"

namespace skid::content {

AutopilotRoute autopilotRoute();

}  // namespace skid::content
