// The triangles of UI images: simple, sliced by their sprite's border, or filled.
#pragma once

#include "engine/render/gl/ui_batch.h"
#include "platform/ui.h"

namespace skid::gl {

/// Adds `image` over `rect` (drawable pixels) in `color` to `out`, whose texture is already the
/// image's. `pixelsPerUnit` converts the sprite's border (one texture pixel is one reference
/// unit) to drawable pixels.
void addImage(UiBatcher& out, const UiImage& image, const Rect& rect, float pixelsPerUnit, Color color);

}  // namespace skid::gl
