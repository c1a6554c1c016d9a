// The curves effect's lookups: sampled from key points in any order, clamped to the byte range.
#include <gtest/gtest.h>

#include <vector>

#include "platform/effects.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Checks the per-channel tables a curves effect fills from key points. A test writes keys into a
// channel, calls rebuildLookup and reads the 256 entries through lookup, where 0 is red, 1 green
// and 2 blue. New keys leave the table as it was until the rebuild.
class ColorCurvesTest : public testing::WorldTest {
protected:
    ColorCurvesEffect* curves = GameObject::create("Camera")->addComponent<ColorCurvesEffect>();
};

TEST_F(ColorCurvesTest, EachChannelStartsAsTheIdentityAndChangesOnlyOnRebuild) {
    for (int c = 0; c < 3; ++c)
        for (int i : {0, 77, 255}) EXPECT_EQ(curves->lookup(c)[i], i);
    curves->green.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    EXPECT_EQ(curves->lookup(1)[0], 0) << "no rebuild yet";
    curves->rebuildLookup();
    EXPECT_EQ(curves->lookup(1)[0], 255);
    EXPECT_EQ(curves->lookup(1)[255], 0);
    EXPECT_EQ(curves->lookup(0)[100], 100) << "red keeps its own curve";
    EXPECT_EQ(curves->lookup(2)[100], 100);
}

TEST_F(ColorCurvesTest, TheLookupFollowsTheKeys) {
    const struct {
        std::vector<Vec2> keys;
        int at0, at128, at255;
        const char* what;
    } cases[] = {
        {{{0.0f, 0.2f}, {1.0f, 1.0f}}, 51, 153, 255, "line from (0, 0.2) to (1, 1)"},
        {{{0.0f, 0.0f}, {1.0f, 1.0f}}, 0, 128, 255, "identity"},
        {{{1.0f, 1.0f}, {0.0f, 0.2f}}, 51, 153, 255, "the same line with its keys out of order"},
        {{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}}, 0, 254, 0, "a peak in the middle, keys shuffled"},
        {{{0.0f, -0.5f}, {1.0f, 1.5f}}, 0, 129, 255, "outputs clamped to 0..1"},
        {{{0.25f, 0.2f}, {0.75f, 0.8f}}, 51, 128, 204, "flat outside the keys"},
        {{{0.3f, 0.6f}}, 153, 153, 153, "one key is a constant"},
        {{}, 0, 128, 255, "no keys pass the channel through"},
    };
    // Entry i is the curve's output at i / 255, scaled to 255 and rounded. For the line from 0.2
    // to 1, entry 128 is 0.2 + 0.8 * 128 / 255 = 0.602, which gives 153. One effect serves all the
    // cases, so each replaces the whole key list.
    for (const auto& c : cases) {
        curves->red.keys = c.keys;
        curves->rebuildLookup();
        EXPECT_EQ(curves->lookup(0)[0], c.at0) << c.what;
        EXPECT_EQ(curves->lookup(0)[128], c.at128) << c.what;
        EXPECT_EQ(curves->lookup(0)[255], c.at255) << c.what;
    }
}

TEST_F(ColorCurvesTest, AKeyRepeatedAtOneInputStepsWithoutDividingByZero) {
    curves->blue.keys = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
    curves->rebuildLookup();
    // Entry 100 is input 0.39, before the step at 0.5, and entry 200 is input 0.78, after it.
    EXPECT_EQ(curves->lookup(2)[100], 0);
    EXPECT_EQ(curves->lookup(2)[200], 255);
    EXPECT_FLOAT_EQ(curves->blue.evaluate(0.75f), 1.0f);
}

}  // namespace
}  // namespace skid
