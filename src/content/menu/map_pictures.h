// Top-down sketches of the free-ride world for the map selector's cards: the roads, the jump,
// the bowl, the lake and the stadium, with one area lit up, its road blocks and its start.
#pragma once

#include <memory>

#include "platform/render.h"

namespace skid::content {

/// The sketch of area `area` (0..5), painted the first time it is drawn.
std::shared_ptr<Sprite> areaMapSprite(int area);

}  // namespace skid::content
