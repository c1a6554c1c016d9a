// Sprites the HUD draws its gauges and dials with, made in code.
#pragma once

#include <memory>

#include "platform/ui.h"

namespace skid::content {

/// A white ring on a clear ground, for gauges that fill round.
std::shared_ptr<Sprite> gaugeRingSprite();
/// A filled white disc, for dial faces.
std::shared_ptr<Sprite> dialFaceSprite();

}  // namespace skid::content
