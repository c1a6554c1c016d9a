// Engine side of sprite canvases: the frame loop brings every enabled one up to date before
// the renderer runs, headless too.
#pragma once

namespace skid {

class World;

namespace render {

/// Draws what changed on each enabled SpriteCanvas of `world`.
void drawSpriteCanvases(const World& world);

}  // namespace render
}  // namespace skid
