// The paint tools' pictures and templates: the brush stamp the painter tints, and a decal set
// with the two wide pictures the preview treats apart.
#include <set>
#include <string>

#include "content/content.h"
#include "content/paint/paint_assets.h"
#include "content/paint/paint_pictures.h"
#include "game/paint/texture_painter.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

/// Share of a picture's pixels that are at least half opaque.
float coverage(const Texture2D& picture) {
    const auto& rgba = picture.image().rgba;
    int solid = 0;
    // Pixels are four bytes with alpha last, so the walk starts at 3 and steps by 4; each
    // comparison adds 0 or 1. The picture needs at least one pixel, as the count divides the
    // result.
    for (std::size_t i = 3; i < rgba.size(); i += 4) solid += rgba[i] >= 128;
    return static_cast<float>(solid) / static_cast<float>(rgba.size() / 4);
}

TEST(PaintPicturesTest, TenOrMoreNamedDecalsShapedOnAClearGround) {
    const auto& decals = content::decalPictures();
    ASSERT_GE(decals.size(), 10u);
    std::set<std::string> names;
    for (const content::DecalPicture& decal : decals) {
        names.insert(decal.name);
        ASSERT_TRUE(decal.texture) << decal.name;
        const Texture2D& t = *decal.texture;
        // All four corners must be fully clear, which catches a picture that fills its rectangle
        // with a background instead of a shape.
        for (auto [x, y] : {std::pair{0, 0}, {t.width() - 1, 0}, {0, t.height() - 1}, {t.width() - 1, t.height() - 1}})
            EXPECT_EQ(t.getPixel(x, y).a, 0.0f) << decal.name << " corner " << x << "," << y;
        EXPECT_GT(coverage(t), 0.05f) << decal.name;
    }
    // The set drops repeated names, so two decals sharing one would make it smaller than the list.
    EXPECT_EQ(names.size(), decals.size()) << "names are unique";
    for (const char* needed : {"flamea", "new11", "star", "stripes", "number7"}) EXPECT_TRUE(names.count(needed)) << needed;
}

TEST(PaintPicturesTest, TheBrushIsAWhiteDiscWithASoftRim) {
    const auto brush = content::brushPicture();
    EXPECT_EQ(brush->getPixel(32, 32), Color::white());
    EXPECT_EQ(brush->getPixel(0, 0).a, 0.0f);
    // Thirty pixels from the centre lies in the fading edge, where alpha must be strictly between
    // clear and opaque.
    const float rim = brush->getPixel(32, 62).a;
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, 1.0f);
}

class PaintTemplatesTest : public testing::WorldTest {
protected:
    // Registration comes before the test body, which instantiates the brush stamp by its entity
    // name.
    PaintTemplatesTest() { content::registerContent(); }
};

TEST_F(PaintTemplatesTest, TheBrushStampAndTheDecalTemplatesCarrySizedSprites) {
    // An ASSERT that fails in here leaves only the lambda, not the whole test.
    world().build([] {
        GameObject* stamp = Resources::instantiate(TexturePainter::kBrushEntity);
        ASSERT_NE(stamp, nullptr);
        auto* sprite = stamp->getComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->color, Color::white()) << "the painter tints it";
        EXPECT_FLOAT_EQ(sprite->size.x, content::PaintSizes{}.brushUnits);

        GameObject* holder = GameObject::create("Templates");
        const auto decals = content::buildDecalTemplates(holder->transform());
        // The size must match before decals[9] is read below; the pictures test holds the list to
        // ten or more.
        ASSERT_EQ(decals.size(), content::decalPictures().size());
        for (GameObject* decal : decals) {
            EXPECT_FALSE(decal->activeSelf());
            const Vec2 size = decal->getComponent<SpriteRenderer>()->size;
            // The longer side gets the full decal size and the other follows the picture's shape,
            // so a 5:1 logo is decalUnits wide and a fifth of that high.
            EXPECT_FLOAT_EQ(std::max(size.x, size.y), content::PaintSizes{}.decalUnits) << decal->name();
        }
        const Vec2 logo = decals[9]->getComponent<SpriteRenderer>()->size;
        // Ties index 9 to this name, so reordering the decal list breaks the test even when every
        // picture is still there.
        EXPECT_EQ(decals[9]->name(), "new11");
        EXPECT_FLOAT_EQ(logo.x / logo.y, 5.0f) << "the logo keeps its shape";
    });
}

}  // namespace
}  // namespace skid
