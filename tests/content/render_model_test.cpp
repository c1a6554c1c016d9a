// The render data model: texture pixels and PNG loading, material properties, camera culling.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render.h"

namespace skid {
namespace {

void expectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1.0f / 255) << "r";
    EXPECT_NEAR(actual.g, expected.g, 1.0f / 255) << "g";
    EXPECT_NEAR(actual.b, expected.b, 1.0f / 255) << "b";
    EXPECT_NEAR(actual.a, expected.a, 1.0f / 255) << "a";
}

TEST(Texture2DTest, PixelYRunsFromTheBottomLikeTextureCoordinates) {
    Texture2D tex(3, 2, Color::black());
    tex.setPixel(2, 0, Color::red());
    // Stored rows run from the top, so the bottom-right pixel is the last one in memory.
    const auto& rgba = tex.image().rgba;
    // Pixel y 0 of a picture two rows high is stored row 1, so the red byte of (2, 0) is at (1 * 3
    // + 2) * 4 = 20. The same column in stored row 0, byte 8, must stay black.
    EXPECT_EQ(rgba[(1 * 3 + 2) * 4 + 0], 255);
    EXPECT_EQ(rgba[(0 * 3 + 2) * 4 + 0], 0);
    expectColorNear(tex.getPixel(2, 0), Color::red());
    expectColorNear(tex.getPixel(2, 1), Color::black());
}

TEST(Texture2DTest, EdgesClampOnReadAndIgnoreWritesOutside) {
    Texture2D tex(2, 2, Color::black());
    tex.setPixel(1, 1, Color::green());
    const std::uint64_t before = tex.revision();
    // The points leave the picture on each side in turn, then on both axes at once.
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {99, 99}}) tex.setPixel(x, y, Color::white());
    EXPECT_EQ(tex.revision(), before) << "writes outside change nothing";
    // Reads outside take the nearest edge pixel: (5, 7) becomes (1, 1), the green one, and (-3,
    // -3) becomes (0, 0).
    expectColorNear(tex.getPixel(5, 7), Color::green());
    expectColorNear(tex.getPixel(-3, -3), Color::black());
    // Colour channels are clamped to 0..1 on writing, so 2 is stored as 1 and -1 as 0 instead of
    // wrapping round in a byte.
    tex.setPixel(0, 0, Color(2.0f, -1.0f, 0.5f, 1.0f));
    expectColorNear(tex.getPixel(0, 0), Color(1.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_GT(tex.revision(), before);
}

TEST(Texture2DTest, EmptyAndInconsistentTexturesReadClear) {
    // One negative side is enough to make the texture empty, and reading an empty one gives clear,
    // as there is no edge pixel to clamp to.
    const Texture2D negative(-4, 8, Color::white());
    EXPECT_EQ(negative.width(), 0);
    expectColorNear(negative.getPixel(0, 0), Color::clear());
    EXPECT_TRUE(negative.encodeToPng().empty());
    // A 4 x 4 picture needs 64 bytes. With only 10 the texture counts as empty, so reads cannot
    // run past the buffer.
    const Texture2D mismatched(Image{4, 4, std::vector<std::uint8_t>(10, 255)});
    EXPECT_EQ(mismatched.width(), 0);
    expectColorNear(mismatched.getPixel(1, 1), Color::clear());
}

TEST(Texture2DTest, LoadImageTakesTheSizeAndPixelsOfAPng) {
    Texture2D source(5, 3, Color::blue());
    source.setPixel(4, 2, Color(0.2f, 0.4f, 0.6f, 0.8f));
    Texture2D target(1, 1, Color::white());
    const std::uint64_t before = target.revision();
    ASSERT_TRUE(target.loadImage(source.encodeToPng()));
    EXPECT_EQ(target.width(), 5);
    EXPECT_EQ(target.height(), 3);
    EXPECT_EQ(target.image().rgba, source.image().rgba);
    // The revision must grow on a successful load, so that whoever compares revisions notices the
    // new pixels.
    EXPECT_GT(target.revision(), before);
}

TEST(Texture2DTest, LoadImageRejectsWhatIsNotAReadablePngAndKeepsItsPixels) {
    Texture2D valid(2, 2, Color::red());
    std::vector<std::uint8_t> truncated = valid.encodeToPng();
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> corrupted = valid.encodeToPng();
    // Flipping every bit of one byte in the middle keeps the length and the PNG signature intact,
    // so the damage has to be found while decoding.
    corrupted[corrupted.size() / 2] ^= 0xff;
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, truncated, corrupted,
        Texture2D(4097, 1, Color::red()).encodeToPng(),  // wider than the decode limit
    };
    Texture2D tex(3, 3, Color::green());
    const Image kept = tex.image();
    const std::uint64_t revision = tex.revision();
    // One texture takes all the inputs in turn, so a failed load that left it half changed would
    // also show in the rounds after it.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_FALSE(tex.loadImage(inputs[i])) << "input " << i;
        EXPECT_EQ(tex.width(), 3);
        EXPECT_EQ(tex.image().rgba, kept.rgba) << "input " << i;
    }
    // A rejected load is no change, so it must not look like one to whoever watches the revision.
    EXPECT_EQ(tex.revision(), revision);
}

TEST(MaterialTest, PropertiesAreLookedUpByName) {
    Material m("paint");
    EXPECT_EQ(m.color(), Color::white()) << "fresh materials are white";
    EXPECT_TRUE(m.hasProperty("_Color"));
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::clear());
    // Checked after the read above: asking for a missing colour returns clear without creating the
    // property.
    EXPECT_FALSE(m.hasProperty("_EmissionColor"));

    auto skin = std::make_shared<Texture2D>(2, 2);
    auto decal = std::make_shared<Texture2D>(4, 4);
    m.setTexture("_MainTex", skin);
    m.setTexture("_DecalTex", decal);
    m.setColor("_EmissionColor", Color::red());
    m.setColor(Color::blue());
    EXPECT_EQ(m.mainTexture(), skin) << "the shortcut reads \"_MainTex\"";
    EXPECT_EQ(m.getTexture("_DecalTex"), decal);
    EXPECT_EQ(m.getColor("_Color"), Color::blue()) << "the shortcut writes \"_Color\"";
    EXPECT_EQ(m.getColor("_EmissionColor"), Color::red());
    EXPECT_EQ(m.getTexture("_Color"), nullptr) << "colours and textures are separate";

    // Setting a null texture removes the property rather than storing an empty entry, and leaves
    // the other textures alone.
    m.setMainTexture(nullptr);
    EXPECT_FALSE(m.hasProperty("_MainTex"));
    EXPECT_EQ(m.getTexture("_DecalTex"), decal);
}

TEST(MaterialTest, CopiesShareTexturesButNotColours) {
    Material original("paint");
    auto skin = std::make_shared<Texture2D>(2, 2, Color::black());
    original.setMainTexture(skin);
    Material copy = original;
    copy.setColor(Color::red());
    // Painted through the copy but read back through the original below: both hold the same
    // texture object, whereas each has its own colours.
    copy.mainTexture()->setPixel(0, 0, Color::white());
    EXPECT_EQ(original.color(), Color::white());
    EXPECT_EQ(original.mainTexture()->getPixel(0, 0), Color::white());
}

TEST(MeshRendererTest, MaterialByIndexIsNullOutsideTheList) {
    MeshRenderer renderer;
    EXPECT_EQ(renderer.material(), nullptr);
    auto shared = std::make_shared<Material>("shared");
    renderer.materials = {shared, std::make_shared<Material>("glass")};
    // The renderer hands out a plain pointer to the shared material, not a copy, so edits through
    // it reach everyone who shares that material.
    EXPECT_EQ(renderer.material(0), shared.get());
    EXPECT_EQ(renderer.material(1)->name, "glass");
    // Index 2 is one past the end of the two materials; it and -1 must give null rather than read
    // outside the list.
    EXPECT_EQ(renderer.material(2), nullptr);
    EXPECT_EQ(renderer.material(-1), nullptr);
}

TEST(CameraTest, LayersAreCulledByMaskAndDistance) {
    Camera cam;
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(cam.nearClip, 0.3f);
    EXPECT_FLOAT_EQ(cam.farClip, 1000.0f);
    for (int layer : {0, 5, 31}) EXPECT_TRUE(cam.drawsLayer(layer)) << layer;

    // The shifts are unsigned because bit 31 would not fit a signed int. Only layers 0 and 31 are
    // left drawn.
    cam.cullingMask = (1u << 0) | (1u << 31);
    cam.farClip = 500.0f;
    cam.layerCullDistances[4] = 120.0f;
    // Set beyond the far plane on purpose: the result is the smaller of the two, so layer 9 gets
    // 500 and not 800, while layer 4 keeps its 120.
    cam.layerCullDistances[9] = 800.0f;
    const struct {
        int layer;
        bool drawn;
        float distance;
    } cases[] = {
        {0, true, 500.0f},   // no distance of its own: the far plane
        {31, true, 500.0f},  // the top bit of the mask
        {4, false, 120.0f},
        {9, false, 500.0f},  // never past the far plane
        {-1, false, 500.0f},
        {32, false, 500.0f},
    };
    // Mask and distance are independent: layer 4 is not drawn yet still reports its own distance.
    // Layers -1 and 32 lie outside the 32 bits and must give "not drawn" and the far plane,
    // without a shift or an array read out of range.
    for (const auto& c : cases) {
        EXPECT_EQ(cam.drawsLayer(c.layer), c.drawn) << "layer " << c.layer;
        EXPECT_FLOAT_EQ(cam.cullDistance(c.layer), c.distance) << "layer " << c.layer;
    }
}

}  // namespace
}  // namespace skid
