// The pictures of the paint screen, drawn by code: the round brush, the decals and the canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"

namespace skid::content {

/// Side of the canvas render texture in pixels; it fixes the size of a stored skin.
inline constexpr int kCanvasSizePx = 1024;

/// One decal: its name and its picture (transparent round the shape).
struct DecalPicture {
    std::string name;
    std::shared_ptr<Texture2D> texture;
};

/// A white round brush with a soft rim, tinted by whoever draws it.
std::shared_ptr<Texture2D> brushPicture();

/// The cursor of PAINT mode: a white ring with a dark edge, as large as a stamp.
std::shared_ptr<Texture2D> cursorPicture();

/// The decals in the order the decal picker shows them; "flamea" and "new11" among them.
const std::vector<DecalPicture>& decalPictures();

}  // namespace skid::content
