// The free ride's heads-up display on screen: a canvas on the HUD object, a place and a look for
// each read-out the map's builders made, and the level, speed and nitro read-outs.
#pragma once

#include "platform/object.h"

namespace skid {
class nitro;
class SkipCutscene;
class SpeedPanel;
}  // namespace skid

namespace skid::content {

/// Call once the HUD's builders have run; `dials` gets its digital speed read-out.
void layOutFreeRideHud(GameObject& hud, nitro& tank, SpeedPanel* dials);

/// The pedals of the on-screen "Buttons" layout, under the control panel's object `controls`
/// (which must sit on the HUD's canvas), for a mouse or a finger.
void addPedals(GameObject& controls);

/// The fly-over's skip button on a canvas of its own, shown while a fly-over plays.
SkipCutscene* buildSkipButton();

}  // namespace skid::content
