// The loading screen's pictures, painted by code: scenes of the game shown one per load, and a
// wheel that spins while the load runs.
#pragma once

#include <memory>
#include <vector>

#include "platform/render.h"

namespace skid::content {

/// One picture per scene: the road at dusk, a jump, a drift, the garage; painted when first drawn.
std::vector<std::shared_ptr<Sprite>> loadingPictures();
/// A wheel with five spokes on a clear ground, to turn beside the progress bar.
std::shared_ptr<Sprite> loadingWheelSprite();

}  // namespace skid::content
