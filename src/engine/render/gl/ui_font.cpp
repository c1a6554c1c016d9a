/*
 * Loads the regular and bold font files on first use and bakes glyph atlases from them on demand,
 * one per weight and pixel size. A request goes from atlas to face for the parsed font, then to
 * bake, which packs the glyphs, records their metrics and builds the texture. Finished atlases
 * stay cached with the frame of their last use, which decides what is dropped when the cache is
 * full.
 */
#include "engine/render/gl/ui_font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace skid::gl {

namespace {

// A system font file is trusted, but not one of any size.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxAtlases = 24;
// Rows above the packed glyphs hold a white block for plain shapes.
constexpr int kWhiteRows = 4;
constexpr int kFirstAtlasSide = 256, kLastAtlasSide = 4096;

struct CharRange {
    int first, count;
};
// Characters 32 to 126 and 160 to 255. The array size and the range count in bake repeat these
// numbers and must change with them.
constexpr CharRange kRanges[] = {{32, 95}, {160, 96}};  // printable ASCII, Latin-1

}  // namespace

// The parsed info keeps a pointer into bytes, so the buffer must stay unchanged for as long as the
// info is used.
struct FontLibrary::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Characters outside the baked ranges show as a question mark, which must therefore stay in the
// ranges: its lookup is not checked.
const Glyph& FontAtlas::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it->second;
}

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}
FontLibrary::~FontLibrary() = default;

// Each file is tried once. A failure leaves the slot null, so later calls return null without
// reading the disk or logging again.
FontLibrary::Face* FontLibrary::face(bool bold, Log& log) {
    const std::size_t slot = bold ? 1 : 0;
    if (tried_[slot]) return faces_[slot].get();
    tried_[slot] = true;
    const std::string& filePath = path(bold);
    std::ifstream file(filePath, std::ios::binary | std::ios::ate);
    if (!file) {
        log.write(LogLevel::Error, "UI font missing: " + filePath + " (install fonts-dejavu-core); " +
                                       (bold ? "bold text uses the regular face" : "labels are not drawn"));
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // The file was opened at its end, so this position is its size; a failed query gives -1 and
    // leaves the bytes empty.
    const std::streamoff size = file.tellg();
    if (size > 0 && static_cast<std::size_t>(size) <= kMaxFontBytes) {
        face->bytes.resize(static_cast<std::size_t>(size));
        file.seekg(0);
        if (!file.read(reinterpret_cast<char*>(face->bytes.data()), size)) face->bytes.clear();
    }
    if (face->bytes.empty() || stbtt_GetFontOffsetForIndex(face->bytes.data(), 0) < 0 ||
        !stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0))) {
        log.write(LogLevel::Error, "UI font unreadable: " + filePath + "; " +
                                       (bold ? "bold text uses the regular face" : "labels are not drawn"));
        return nullptr;
    }
    faces_[slot] = std::move(face);
    return faces_[slot].get();
}

namespace {

// Packs the ranges at `pixels` into the smallest square atlas that holds them.
std::unique_ptr<FontAtlas> bake(const stbtt_fontinfo& info, const unsigned char* fontBytes, int pixels) {
    std::vector<stbtt_packedchar> chars(95 + 96);
    for (int side = kFirstAtlasSide; side <= kLastAtlasSide; side *= 2) {
        const int height = side + kWhiteRows;
        std::vector<unsigned char> coverage(static_cast<std::size_t>(side) * static_cast<std::size_t>(height));
        stbtt_pack_context pack;
        // Packing starts four rows down, so glyph positions count from there and need kWhiteRows
        // added to become image rows. One pixel of padding separates neighbours.
        if (!stbtt_PackBegin(&pack, coverage.data() + static_cast<std::size_t>(side) * kWhiteRows, side, side, side, 1, nullptr))
            return nullptr;
        stbtt_pack_range ranges[2]{};
        int offset = 0;
        for (int i = 0; i < 2; ++i) {
            ranges[i].font_size = static_cast<float>(pixels);
            ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
            ranges[i].num_chars = kRanges[i].count;
            ranges[i].chardata_for_range = chars.data() + offset;
            offset += kRanges[i].count;
        }
        const int packed = stbtt_PackFontRanges(&pack, fontBytes, 0, ranges, 2);
        stbtt_PackEnd(&pack);
        // Not everything fitted: retry with the side doubled and a fresh, zeroed buffer.
        if (!packed) continue;

        auto atlas = std::make_unique<FontAtlas>();
        atlas->pixelSize = pixels;
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixels));
        atlas->ascent = static_cast<float>(ascent) * scale;
        // Descent is negative below the baseline, so subtracting it adds: 1900, -480 and a gap of
        // 0 make 2380 font units.
        atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;

        for (int y = 0; y < kWhiteRows; ++y)
            for (int x = 0; x < kWhiteRows; ++x) coverage[static_cast<std::size_t>(y * side + x)] = 255;
        const float w = static_cast<float>(side), h = static_cast<float>(height);
        // The middle of the 4 by 4 block, so blending with neighbouring texels still gives pure
        // white. With side 256 this is u = 2/256, v = 1 - 2/260.
        atlas->whiteUv = {kWhiteRows * 0.5f / w, 1.0f - kWhiteRows * 0.5f / h};
        offset = 0;
        for (const CharRange& range : kRanges) {
            for (int i = 0; i < range.count; ++i) {
                // Packed offsets grow downwards while the UI's y grows upwards, so top and bottom
                // swap and change sign: yoff -10 and yoff2 2 become a bottom of -2 and a top of
                // 10.
                const stbtt_packedchar& c = chars[static_cast<std::size_t>(offset + i)];
                // The upload flips rows, so an image row r lands at v = 1 - r / height.
                atlas->addGlyph(static_cast<char32_t>(range.first + i),
                                {c.xoff, -c.yoff2, c.xoff2, -c.yoff, c.x0 / w, 1.0f - (c.y1 + kWhiteRows) / h, c.x1 / w,
                                 1.0f - (c.y0 + kWhiteRows) / h, c.xadvance});
            }
            offset += range.count;
        }
        Image image;
        image.width = side;
        image.height = height;
        image.rgba.resize(coverage.size() * 4);
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            image.rgba[i * 4 + 0] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] = 255;
            image.rgba[i * 4 + 3] = coverage[i];
        }
        atlas->texture = std::make_shared<Texture2D>(std::move(image));
        atlas->texture->name = "UI font " + std::to_string(pixels) + "px";
        return atlas;
    }
    return nullptr;
}

}  // namespace

const FontAtlas* FontLibrary::atlas(bool bold, int pixels, Log& log) {
    // Clamped before the lookup, so sizes out of range share the entry of the nearest limit.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    Face* f = face(bold, log);
    if (!f && bold) {
        // Changing the flag as well makes the fallback share the regular face's cached atlas
        // instead of baking a copy under the bold key.
        bold = false;
        f = face(false, log);
    }
    if (!f) return nullptr;
    // A missing key gets an empty entry here, which is why a failed bake has to erase it again.
    Entry& entry = atlases_[{bold, pixels}];
    entry.lastUsed = frame_;
    if (!entry.atlas) {
        entry.atlas = bake(f->info, f->bytes.data(), pixels);
        if (!entry.atlas) {
            atlases_.erase({bold, pixels});
            log.write(LogLevel::Error, "UI font: cannot bake " + std::to_string(pixels) + " px glyphs of " + path(bold));
            return nullptr;
        }
        // Atlases used in the current frame are kept, so pointers handed out during it stay valid;
        // the cache may exceed its limit when every entry is in use.
        if (atlases_.size() > kMaxAtlases) {
            auto oldest = std::min_element(atlases_.begin(), atlases_.end(),
                                           [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
            // Never the one just baked: it was used this frame.
            if (oldest->second.lastUsed != frame_) atlases_.erase(oldest);
        }
    }
    return entry.atlas.get();
}

}  // namespace skid::gl
