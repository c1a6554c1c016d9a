// Draws every active canvas over what the cameras drew.
#pragma once

#include "engine/render/gl/gl_api.h"

namespace skid {
class World;
}

namespace skid::gl {

/// Draws the world's canvases, lowest sorting order first, into the current `width` x `height`
/// framebuffer, scaled from the world's screen size. Its shader, buffers and textures are made
/// on first use for the context behind `gl` (made again should that context be replaced).
void drawUi(World& world, const Api& gl, bool gles, int width, int height);

}  // namespace skid::gl
