// The preset skins: one per road car, distinct, stable, and laid out to the body unwrap.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "content/cars/body_uv_layout.h"
#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/content.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

using content::body_uv::kLeftSide;
using content::body_uv::kRightSide;
using content::body_uv::kTop;

// Registers the content so that the presets can be loaded by name. The later suites call
// makeCarSkin directly and need no world.
class CarSkinTest : public testing::WorldTest {
protected:
    CarSkinTest() { content::registerContent(); }
};

using Texel = std::tuple<int, int, int>;

// Turns a colour into whole bytes, so that colours are compared as the image stores them and not
// as floats with rounding noise.
Texel bytesOf(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b)};
}

// Skins are loaded under the names "scar0" upwards, one for each regular car.
TEST_F(CarSkinTest, RoadCarsHaveDistinctPresetSkins) {
    std::vector<std::shared_ptr<Texture2D>> skins;
    for (int id = 0; id < content::kRegularCarCount; ++id) {
        auto skin = Resources::load<Texture2D>("scar" + std::to_string(id));
        ASSERT_NE(skin, nullptr) << id;
        EXPECT_EQ(skin->name, "scar" + std::to_string(id));
        EXPECT_EQ(skin->width(), 256);
        EXPECT_EQ(skin->height(), 256);
        // Four bytes a texel, 262144 in all.
        EXPECT_EQ(skin->image().rgba.size(), 256u * 256u * 4u);
        skins.push_back(skin);
    }
    // Every pair is compared once, whole image against whole image, so the distinctness asked for
    // is any difference at all.
    for (std::size_t a = 0; a < skins.size(); ++a)
        for (std::size_t b = a + 1; b < skins.size(); ++b)
            EXPECT_NE(skins[a]->image().rgba, skins[b]->image().rgba) << a << " and " << b;
    // Id 16 is the first past the regular cars. The name is written out, so it has to move if the
    // number of regular cars changes.
    EXPECT_EQ(Resources::load<Texture2D>("scar16"), nullptr) << "the one-off vehicles have no presets";
}

TEST_F(CarSkinTest, SkinsAreTheSameEveryTimeAndSurviveAPngRoundTrip) {
    // First, middle and last of the presets.
    for (int id : {0, 7, 15}) {
        auto preset = Resources::load<Texture2D>("scar" + std::to_string(id));
        ASSERT_NE(preset, nullptr);
        // A freshly made skin must match the registered one byte for byte, which rules out
        // unseeded randomness in the painting.
        EXPECT_EQ(content::makeCarSkin(id)->image().rgba, preset->image().rgba) << id;
        Texture2D copy;
        // Encoded and decoded again without loss, so a skin written as PNG comes back with the
        // same texels.
        ASSERT_TRUE(copy.loadImage(preset->encodeToPng())) << id;
        EXPECT_EQ(copy.width(), 256);
        EXPECT_EQ(copy.image().rgba, preset->image().rgba) << id;
    }
}

TEST(CarSkinCopiesTest, EachCarPaintsItsOwnCopy) {
    auto mine = content::makeCarSkin(3), yours = content::makeCarSkin(3);
    // Read before the other copy is painted, as it is the reference for both checks below.
    const Color before = yours->getPixel(100, 100);
    mine->setPixel(100, 100, Color::green());
    EXPECT_EQ(yours->getPixel(100, 100), before);
    // A third skin made after the painting shows that the change did not reach anything later
    // skins are made from.
    EXPECT_EQ(content::makeCarSkin(3)->getPixel(100, 100), before) << "the preset is untouched";
}

TEST(CarSkinLayoutTest, TheRoofCarriesTheBodyColourAndBothSidesTheSameNumber) {
    for (int id = 0; id < content::kCarCount; ++id) {
        SCOPED_TRACE(id);
        auto skin = content::makeCarSkin(id);
        // Counts how often each colour appears on the roof panel; stripes or other decoration may
        // be there as long as the body colour covers the most.
        std::map<Texel, int> roof;
        // Three texels are left out along each edge, so colours at the panel's border do not join
        // the count.
        for (int y = static_cast<int>(kTop.v0 * 256) + 3; y < static_cast<int>(kTop.v1 * 256) - 3; ++y)
            for (int x = 3; x < 253; ++x) ++roof[bytesOf(skin->getPixel(x, y))];
        auto mostUsed = roof.begin();
        for (auto it = roof.begin(); it != roof.end(); ++it)
            if (it->second > mostUsed->second) mostUsed = it;
        EXPECT_EQ(mostUsed->first, bytesOf(content::carProfile(id).look.bodyColor));

        // The number sits mid-door on each side, drawn as seen from outside, so its ink lands
        // on the same texels of both panels where a mirrored copy would not.
        const int leftY = static_cast<int>(kLeftSide.v0 * 256), rightY = static_cast<int>(kRightSide.v0 * 256);
        // One height serves both panels, so the left and right sides must be equally tall in the
        // layout.
        const int panelH = static_cast<int>((kLeftSide.v1 - kLeftSide.v0) * 256);
        int inked = 0;
        for (int dy = 0; dy < panelH; ++dy) {
            for (int x = 0; x < 256; ++x) {
                const bool left = bytesOf(skin->getPixel(x, leftY + dy)) == Texel(0, 0, 0);
                const bool right = bytesOf(skin->getPixel(x, rightY + dy)) == Texel(0, 0, 0);
                // Compared texel by texel at the same offset in each panel. A number such as 12
                // drawn mirrored on one side would put its ink in other columns and fail at once.
                ASSERT_EQ(left, right) << x << "," << dy;
                inked += left;
            }
        }
        // Two panels with no black at all would also match, so this makes sure that digits were
        // really drawn.
        EXPECT_GT(inked, 60) << "digits on the plate";
    }
}

}  // namespace
}  // namespace skid
