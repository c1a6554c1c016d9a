// The free ride's heads-up display on screen: a canvas on the HUD object, a place and a look for
// each read-out the map's builders made, and the level, speed and nitro read-outs.
#pragma once

#include "platform/object.h"

namespace skid {
class nitro;
class SpeedPanel;
}  // namespace skid

namespace skid::content {

/// Call once the HUD's builders have run; `dials` gets its digital speed read-out.
void layOutFreeRideHud(GameObject& hud, nitro& tank, SpeedPanel* dials);

}  // namespace skid::content
