// Laying labels out: rich-text runs into lines (wrapped at spaces), aligned in their rectangle.
#pragma once

#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_font.h"
#include "platform/ui.h"

namespace skid {
class Log;
}

namespace skid::gl {

class TextureCache;

/// Adds a quad per glyph of `text` laid out in `rect` (drawable pixels) to `out`.
/// `pixelsPerUnit` turns the font size into drawable pixels; `tint` multiplies every run's colour.
void addText(UiBatcher& out, const Text& text, const Rect& rect, float pixelsPerUnit, Color tint, FontLibrary& fonts,
             TextureCache& textures, Log& log);

}  // namespace skid::gl
