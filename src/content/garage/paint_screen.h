// Paint mode of the garage: the canvas rig, the paint-view camera, the paint screen (mode bar,
// colour wheel, sliders, decal picker, repaint, default-skin, undo and done buttons), the skin
// keeper that loads and stores every car's skin, the body colliders touches are cast against,
// and the ways in: PAINT [P] on the customisation screen and the hall's PAINT button.
#pragma once

#include "content/garage/garage_parts.h"

namespace skid::content {

/// Builds paint mode on the garage's parts; call after the customisation screens.
void buildPaintScreen(GarageParts& parts);

}  // namespace skid::content
