/*
 * Lays out a label and emits its glyph quads. addText decodes the runs into one flat list of
 * items, breakLines cuts that list into index ranges, and each line is then placed by its
 * alignment and walked with a pen. Advances are scaled to drawable pixels up front, so breaking,
 * aligning and drawing all measure in the same unit.
 */
#include "engine/render/gl/ui_text.h"

#include <cmath>
#include <vector>

#include "engine/render/gl/gl_resources.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace skid::gl {

namespace {

// One character with the face and colour of its run. A newline is an item too, with no advance.
struct Item {
    char32_t c;
    const FontAtlas* atlas;
    Color color;
    float advance;  // drawable pixels
};

// A half-open range of items. The space or newline at which a line was broken belongs to neither
// line.
struct Line {
    std::size_t begin, end;
    float width;
};

float widthOf(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    // Spaces at the end of a line hang past the edge and do not count for alignment.
    while (end > begin && items[end - 1].c == U' ') --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += items[i].advance;
    return w;
}

// A wrapWidth of 0 turns wrapping off. With advances of 10 and a width of 50, "ab cdef" overflows
// at "e": the first line closes at the space with width 20, "cd" is carried over with x = 20, and
// the second line ends up 40 wide.
std::vector<Line> breakLines(const std::vector<Item>& items, float wrapWidth) {
    std::vector<Line> lines;
    // items.size() stands for "no space on this line yet".
    std::size_t begin = 0, lastSpace = items.size();
    float x = 0;
    const auto close = [&](std::size_t end, std::size_t next) {
        lines.push_back({begin, end, widthOf(items, begin, end)});
        begin = next;
        lastSpace = items.size();
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].c == U'\n') {
            close(i, i + 1);
            x = 0;
            continue;
        }
        // A space never causes a break, and i > begin keeps at least one item on a line even if it
        // is wider than the wrap width.
        if (wrapWidth > 0 && i > begin && items[i].c != U' ' && x + items[i].advance > wrapWidth) {
            // Break after the last space; a word longer than the line breaks where it must.
            if (lastSpace < items.size())
                close(lastSpace, lastSpace + 1);
            else
                close(i, i);
            x = 0;
            // Items already passed since the break now sit on the new line, so their widths are
            // counted again.
            for (std::size_t k = begin; k < i; ++k) x += items[k].advance;
        }
        if (items[i].c == U' ') lastSpace = i;
        x += items[i].advance;
    }
    // The last line is added even when empty, so text ending in a newline takes up one more line
    // of height.
    lines.push_back({begin, items.size(), widthOf(items, begin, items.size())});
    return lines;
}

}  // namespace

void addText(UiBatcher& out, const Text& text, const Rect& rect, float pixelsPerUnit, Color tint, FontLibrary& fonts,
             TextureCache& textures, Log& log) {
    if (text.text.empty()) return;
    const float pixels = static_cast<float>(text.fontSize) * pixelsPerUnit;
    if (pixels < 1.0f) return;
    const int baked = static_cast<int>(std::lround(pixels));
    const FontAtlas* regular = fonts.atlas(false, baked, log);
    if (!regular) return;
    // Glyphs beyond the baked sizes are drawn from the nearest atlas, scaled.
    const float k = pixels / static_cast<float>(regular->pixelSize);

    const std::vector<TextRun> runs =
        text.richText ? parseRichText(text.text, text.color, text.bold) : std::vector<TextRun>{{text.text, text.color, text.bold}};
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        const FontAtlas* atlas = run.bold ? fonts.atlas(true, baked, log) : regular;
        // A missing bold face falls back to the regular one, whose metrics also set the scale and
        // line height for the whole label.
        if (!atlas) atlas = regular;
        const Color color = run.color * tint;
        for (char32_t c : utf8::decode(run.text)) items.push_back({c, atlas, color, c == U'\n' ? 0.0f : atlas->glyph(c).advance * k});
    }

    const std::vector<Line> lines = breakLines(items, text.wrap ? rect.width : 0.0f);
    const float lineHeight = regular->lineHeight * k;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Alignment counts row by row: 5 gives column 2 and row 1, so right and middle.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    const float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.y + blockHeight;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Whole pixels keep the glyphs as sharp as they were baked.
        const float baseline = std::round(top - regular->ascent * k - lineHeight * static_cast<float>(n));
        float pen = column == 0 ? rect.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.x + rect.width - line.width;
        pen = std::round(pen);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const Glyph& g = item.atlas->glyph(item.c);
            // Glyphs with an empty box draw nothing but still move the pen.
            if (g.right > g.left && g.top > g.bottom) {
                out.useTexture(textures.get(item.atlas->texture), item.atlas->whiteUv);
                out.quad({pen + g.left * k, baseline + g.bottom * k, (g.right - g.left) * k, (g.top - g.bottom) * k},
                         {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, item.color);
            }
            pen += item.advance;
        }
    }
}

}  // namespace skid::gl
