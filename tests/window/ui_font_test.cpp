// Glyph atlases baked from the system's DejaVu faces, and what happens when a face is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/ui_font.h"

namespace skid::gl {
namespace {

// Requests glyph atlases by weight and pixel size, then checks caching, size limits, glyph
// fallback and logging. The first test needs the real DejaVu faces installed, while the second
// feeds in a path that does not exist and a junk file it writes itself. Texture reads take the
// same 0 to 1 coordinates the glyphs carry and truncate them to a pixel, so u and v must stay
// below 1.
Color texel(const FontAtlas& atlas, float u, float v) {
    const Texture2D& t = *atlas.texture;
    return t.getPixel(static_cast<int>(u * static_cast<float>(t.width())), static_cast<int>(v * static_cast<float>(t.height())));
}

TEST(UiFontTest, BakesEachSizeOnceWithAWhiteTexelAndAFallbackGlyph) {
    Log log;
    FontLibrary fonts;
    const FontAtlas* atlas = fonts.atlas(false, 24, log);
    ASSERT_NE(atlas, nullptr) << "scripts/setup-deps.sh installs fonts-dejavu-core";
    EXPECT_EQ(atlas->pixelSize, 24);
    EXPECT_NEAR(atlas->lineHeight, 24.0f, 2.0f);  // ascent to descent is the pixel size
    EXPECT_EQ(fonts.atlas(false, 24, log), atlas);
    EXPECT_NE(fonts.atlas(true, 24, log)->texture, atlas->texture);

    // The middle of an "I" is solid: the glyph's texture coordinates point at its coverage.
    const Glyph& bar = atlas->glyph(U'I');
    EXPECT_GT(bar.top, bar.bottom);
    EXPECT_GT(bar.advance, 3.0f);
    EXPECT_GT(texel(*atlas, (bar.u0 + bar.u1) * 0.5f, (bar.v0 + bar.v1) * 0.5f).a, 0.9f);
    EXPECT_EQ(texel(*atlas, atlas->whiteUv.x, atlas->whiteUv.y), Color::white());

    // U+4E00 resolves to the very same entry as '?', which comparing addresses proves; U+00E9 must
    // have an entry of its own.
    EXPECT_EQ(&atlas->glyph(U'\u4E00'), &atlas->glyph(U'?'));
    EXPECT_NE(&atlas->glyph(U'\u00E9'), &atlas->glyph(U'?'));
    // Out-of-range sizes are clamped, not refused: 1000 yields kMaxPixels and 1 yields kMinPixels,
    // and neither may log anything.
    EXPECT_EQ(fonts.atlas(false, 1000, log)->pixelSize, FontLibrary::kMaxPixels);
    EXPECT_EQ(fonts.atlas(false, 1, log)->pixelSize, FontLibrary::kMinPixels);
    EXPECT_TRUE(log.entries().empty());
}

TEST(UiFontTest, MissingOrBrokenFacesAreLoggedOnce) {
    Log log;
    // Only the bold path is replaced, so the regular face can still load and stand in for it.
    FontLibrary noBold({.bold = "/nonexistent/DejaVuSans-Bold.ttf"});
    const FontAtlas* bold = noBold.atlas(true, 20, log);
    EXPECT_EQ(bold, noBold.atlas(false, 20, log)) << "bold falls back to the regular face";
    noBold.atlas(true, 20, log);
    EXPECT_EQ(log.matching("UI font missing: /nonexistent/DejaVuSans-Bold.ttf (install fonts-dejavu-core)").size(), 1u);

    const std::string junk = ::testing::TempDir() + "not_a_font.ttf";
    std::ofstream(junk) << "this is not a font";
    // Both weights name the same junk file, so two failed requests must still add up to one log
    // entry.
    FontLibrary broken({.regular = junk, .bold = junk});
    EXPECT_EQ(broken.atlas(false, 20, log), nullptr);
    EXPECT_EQ(broken.atlas(true, 20, log), nullptr);
    EXPECT_EQ(log.matching("UI font unreadable: " + junk + "; labels are not drawn").size(), 1u);
}

}  // namespace
}  // namespace skid::gl
