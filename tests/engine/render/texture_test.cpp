// Textures whose pixels are painted when first read.
#include <gtest/gtest.h>

#include "platform/render.h"

namespace skid {
namespace {

// Supplies textures with a paint callback and counts how often it runs, to show that painting
// waits for the first read and happens at most once. The callback holds a pointer to its Painter
// and reads size and colour when it runs, so the Painter must outlive any texture that may still
// paint.
struct Painter {
    int calls = 0;
    Color color = Color::red();
    int width = 4, height = 2;
    std::function<Image()> paint() {
        return [this] {
            ++calls;
            Texture2D filled(width, height, color);
            return filled.image();
        };
    }
};

TEST(LaterTextureTest, PaintsOnceWhenFirstReadAndKnowsItsSizeBefore) {
    Painter painter;
    Texture2D texture(4, 2, painter.paint());
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(painter.calls, 0);
    EXPECT_EQ(texture.getPixel(1, 1), Color::red());
    EXPECT_EQ(texture.image().rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(painter.calls, 1);
}

TEST(LaterTextureTest, WritesLandOnThePaintedPixelsOrReplaceThem) {
    Painter painter;
    Texture2D drawnOn(4, 2, painter.paint());
    drawnOn.setPixel(0, 0, Color::blue());
    EXPECT_EQ(drawnOn.getPixel(0, 0), Color::blue());
    EXPECT_EQ(drawnOn.getPixel(3, 1), Color::red()) << "the rest as painted";
    // Only the setPixel counts as a revision, not the painting it set off.
    EXPECT_EQ(drawnOn.revision(), 1u);

    Texture2D replaced(4, 2, painter.paint());
    EXPECT_FALSE(replaced.setPixels(Texture2D(3, 2, Color::green()).image())) << "wrong size, nothing changed";
    EXPECT_TRUE(replaced.setPixels(Texture2D(4, 2, Color::green()).image()));
    EXPECT_EQ(replaced.getPixel(2, 0), Color::green());
    // Both textures share the painter, and the one call came from drawnOn.
    EXPECT_EQ(painter.calls, 1) << "a replaced texture is never painted";
}

TEST(LaterTextureTest, APaintingOfTheWrongSizeGivesAnEmptyTexture) {
    Painter painter;
    // The callback now returns 3 x 2 pixels for a texture declared 4 x 2.
    painter.width = 3;
    Texture2D texture(4, 2, painter.paint());
    EXPECT_TRUE(texture.image().empty());
    EXPECT_EQ(texture.getPixel(0, 0), Color::clear());
    EXPECT_TRUE(Texture2D(0, 2, painter.paint()).image().empty());
}

}  // namespace
}  // namespace skid
