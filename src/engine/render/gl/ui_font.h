// The faces labels are drawn in (DejaVu Sans and DejaVu Sans Bold from fonts-dejavu-core),
// baked with stb_truetype into one glyph atlas per style and pixel size.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/math.h"
#include "platform/render.h"

namespace skid {
class Log;
}

namespace skid::gl {

/// A glyph's box around the pen on the baseline (atlas pixels, y up) and its place in the atlas.
struct Glyph {
    float left = 0, bottom = 0, right = 0, top = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v up, as the texture is uploaded
    float advance = 0;
};

/// Printable ASCII and Latin-1 of one face at one size; anything else draws as "?".
class FontAtlas {
public:
    int pixelSize = 0;
    float ascent = 0;      // above the baseline, pixels
    float lineHeight = 0;  // baseline to baseline, pixels
    std::shared_ptr<Texture2D> texture;  // white, with coverage in alpha
    Vec2 whiteUv;                        // an opaque texel, for plain shapes in the same batch

    const Glyph& glyph(char32_t c) const;
    void addGlyph(char32_t c, const Glyph& g) { glyphs_[c] = g; }

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// The two faces labels are drawn in.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

/// Faces read once, atlases baked on first use; the least recently used go past a few dozen.
class FontLibrary {
public:
    /// Sizes outside this are drawn from the nearest baked size, scaled.
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 128;

    explicit FontLibrary(FontFiles files = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The atlas for `pixels` (clamped to the baked range). Bold falls back to the regular face;
    /// null when no face can be read, which `log` hears once per file.
    const FontAtlas* atlas(bool bold, int pixels, Log& log);
    /// Starts a frame: atlases unused for the longest are the first to go.
    void nextFrame() { ++frame_; }

private:
    struct Face;
    struct Entry {
        std::unique_ptr<FontAtlas> atlas;
        std::uint64_t lastUsed = 0;
    };
    Face* face(bool bold, Log& log);
    const std::string& path(bool bold) const { return bold ? files_.bold : files_.regular; }
    FontFiles files_;
    std::array<std::unique_ptr<Face>, 2> faces_;
    std::array<bool, 2> tried_{};
    std::map<std::pair<bool, int>, Entry> atlases_;
    std::uint64_t frame_ = 0;
};

}  // namespace skid::gl
