// The UI's draw-call batching and the shapes of filled and sliced images, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl/ui_batch.h"
#include "engine/render/gl/ui_geometry.h"

namespace skid::gl {
namespace {

constexpr unsigned kWhite = 1, kAtlas = 2, kSprite = 3;

TEST(UiBatchTest, ATurnedShapeTurnsAboutItsPivotAndLeavesEarlierShapesAlone) {
    UiBatcher b(kWhite);
    b.usePlain();
    b.quad({0, 0, 10, 10}, {0, 0, 1, 1}, Color::white());
    const std::size_t first = b.vertices().size();
    b.quad({100, 100, 2, 20}, {0, 0, 1, 1}, Color::white());  // a needle standing on (101, 100)
    b.rotate(first, {101, 100}, std::acos(0.0f));                // a quarter turn anticlockwise
    float left = 1e9f, top = -1e9f;
    for (std::size_t i = first; i < b.vertices().size(); ++i) {
        left = std::min(left, b.vertices()[i].x);
        top = std::max(top, b.vertices()[i].y);
    }
    EXPECT_NEAR(left, 81.0f, 1e-3f) << "the tip now points left";
    EXPECT_NEAR(top, 101.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b.vertices()[0].x, 0.0f) << "the shape before it is untouched";
}

TEST(UiBatchTest, PlainShapesJoinATextureThatHasAWhiteTexel) {
    UiBatcher b(kWhite);
    const Rect r{0, 0, 10, 10}, uv{0, 0, 1, 1};
    b.useTexture(kAtlas, Vec2{0.01f, 0.99f});  // a label
    b.quad(r, uv, Color::white());
    b.usePlain();  // a panel: same draw
    b.quad(r, uv, Color::red());
    b.useTexture(kAtlas, Vec2{0.01f, 0.99f});
    b.quad(r, uv, Color::white());
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].indexCount, 18u);
    EXPECT_FLOAT_EQ(b.vertices()[4].u, 0.01f) << "the plain quad samples the white texel";

    b.useTexture(kSprite);  // a picture has no white texel: the next plain shape starts a draw
    b.quad(r, uv, Color::white());
    b.usePlain();
    b.quad(r, uv, Color::white());
    b.useTexture(kAtlas);  // switched to but never drawn with: no empty draw
    b.useTexture(kSprite);
    b.quad(r, uv, Color::white());
    ASSERT_EQ(b.batches().size(), 4u);
    EXPECT_EQ(b.batches()[1].texture, kSprite);
    EXPECT_EQ(b.batches()[2].texture, kWhite);
    EXPECT_EQ(b.batches()[3].texture, kSprite);
    EXPECT_EQ(b.batches()[3].firstIndex, 30u);
}

float area(const UiBatcher& b) {
    float total = 0;
    for (std::size_t i = 0; i < b.indices().size(); i += 3) {
        const UiVertex& p = b.vertices()[b.indices()[i]];
        const UiVertex& q = b.vertices()[b.indices()[i + 1]];
        const UiVertex& s = b.vertices()[b.indices()[i + 2]];
        total += std::abs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return total;
}

struct Fill {
    FillMethod method;
    float amount;
    float coveredFraction;
};

TEST(UiGeometryTest, FilledImagesCoverTheirFraction) {
    const Rect r{10, 20, 200, 100};
    // Radial fills sweep an angle, so only whole eighths cover that fraction of a square.
    const Fill fills[] = {
        {FillMethod::Horizontal, 0.3f, 0.3f}, {FillMethod::Vertical, 0.8f, 0.8f}, {FillMethod::Radial360, 0.125f, 0.125f},
        {FillMethod::Radial360, 0.5f, 0.5f},  {FillMethod::Radial360, 0.875f, 0.875f}, {FillMethod::Radial360, 0.0f, 0.0f},
        {FillMethod::Radial360, 1.0f, 1.0f},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.method)) + " at " + std::to_string(f.amount));
        UiImage image;
        image.filled = true;
        image.fillMethod = f.method;
        image.setFillAmount(f.amount);
        UiBatcher b(kWhite);
        b.usePlain();
        addImage(b, image, r, 1.0f, Color::white());
        EXPECT_NEAR(area(b), r.width * r.height * f.coveredFraction, 0.5f);
    }
}

TEST(UiGeometryTest, SlicedImagesKeepTheirCornersAndShrinkThemWhenTooSmall) {
    UiImage image;
    image.sprite = Sprite::create(std::make_shared<Texture2D>(32, 32, Color::white()), {8, 8, 8, 8});
    UiBatcher b(kWhite);
    b.useTexture(kSprite);
    addImage(b, image, {0, 0, 200, 100}, 2.0f, Color::white());  // corners 16 pixels at 2 per unit
    ASSERT_EQ(b.indices().size(), 9u * 6u);
    EXPECT_FLOAT_EQ(b.vertices()[2].x, 16.0f);   // first corner's top right
    EXPECT_FLOAT_EQ(b.vertices()[2].u, 0.25f);
    EXPECT_NEAR(area(b), 200.0f * 100.0f, 0.5f);

    UiBatcher small(kWhite);
    small.useTexture(kSprite);
    addImage(small, image, {0, 0, 20, 100}, 2.0f, Color::white());  // corners would overlap
    EXPECT_FLOAT_EQ(small.vertices()[2].x, 10.0f);
    EXPECT_NEAR(area(small), 20.0f * 100.0f, 0.5f);
}

}  // namespace
}  // namespace skid::gl
