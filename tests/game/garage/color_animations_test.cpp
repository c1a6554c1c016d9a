// The garage's light shift: the preset cycle every ten seconds, its wrap, and the curves it
// eases the camera's effect towards.
#include <cmath>

#include "game/garage/color_animations.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Lets the light shift run in simulated time and checks which presets it picks and how they reach
// the colour curves. changeRepiat counts down from ten seconds; when it runs out, number moves to
// the next entry of presetCollect, whose three values are indices into the red, green and blue
// presets. The targets then ease towards the chosen presets and set the start of each curve, from
// which the lookup is rebuilt.
class ColorAnimationsTest : public testing::WorldTest {
protected:
    ColorAnimationsTest() {
        world().build([this] {
            GameObject* camera = GameObject::create("Camera");
            curves = camera->addComponent<ColorCurvesEffect>();
            shift = camera->addComponent<ColorAnimations>();
            shift->colorCorrection = curves;
            // The channels share one list, so an expected target depends on the index alone and a
            // mixed-up channel shows as a wrong index.
            for (auto* presets : {&shift->redPresets, &shift->greenPresets, &shift->bluePresets})
                *presets = {0.0f, 0.14f, 0.2f};
            // The fractions in the second entry test the conversion to an index: 2.7 becomes 2 and
            // 0.9 becomes 0.
            shift->presetCollect = {{1, 2, 0}, {2.7f, 0.9f, 1}, {0, 1, 2}};
            shift->speedChange = 0.5f;
            shift->enableChanging = true;
        });
    }

    ColorCurvesEffect* curves = nullptr;
    ColorAnimations* shift = nullptr;
};

TEST_F(ColorAnimationsTest, EveryTenSecondsTheNextEntryPicksTheChannelsPresetsAndTheLastWrapsToTheFirst) {
    // Mid-way through each ten-second stretch, away from the frame that switches.
    const struct {
        float at;
        int number, red, green, blue;
    } cases[] = {
        {5.0f, -1, 0, 0, 0},   // before the first switch, every channel on preset 0
        {15.0f, 0, 1, 2, 0},
        {25.0f, 1, 2, 0, 1},   // truncated, not rounded
        {35.0f, 2, 0, 1, 2},
        {45.0f, 0, 1, 2, 0},   // wrapped
    };
    float now = 0.0f;
    for (const auto& c : cases) {
        // The times in the table count from the start, so only the difference to the previous case
        // is run.
        seconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(shift->number, c.number);
        EXPECT_EQ(shift->redN, c.red);
        EXPECT_EQ(shift->greenN, c.green);
        EXPECT_EQ(shift->blueN, c.blue);
        EXPECT_NEAR(shift->changeRepiat, 5.0f, 0.1f) << "ten seconds from the last switch";
    }
}

TEST_F(ColorAnimationsTest, TheTargetsEaseTowardsTheirPresetsAndBendTheCurvesUpFromBlack) {
    // Stops on the first frame with entry 0, when the red target has only just left 0.
    ASSERT_GT(framesUntil([this] { return shift->number == 0; }), 0);  // entry 0: red 0.14, green 0.2, blue 0
    EXPECT_GT(shift->redTarget, 0.0f);
    EXPECT_LT(shift->redTarget, 0.05f) << "eased, not jumped";
    // Stays within the ten seconds of entry 0, so the targets are not yet heading for the next
    // one.
    seconds(8.0f);
    EXPECT_NEAR(shift->redTarget, 0.14f, 0.002f);
    EXPECT_NEAR(shift->greenTarget, 0.2f, 0.002f);
    EXPECT_NEAR(shift->blueTarget, 0.0f, 0.002f);
    ASSERT_EQ(curves->green.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curves->green.keys[0].x, 0.0f);
    EXPECT_FLOAT_EQ(curves->green.keys[0].y, shift->greenTarget);
    EXPECT_FLOAT_EQ(curves->green.keys[1].x, 1.0f);
    EXPECT_FLOAT_EQ(curves->green.keys[1].y, 1.0f);
    // The darkest input takes the target scaled to 255: 0.14 * 255 = 35.7 gives 36 and 0.2 * 255
    // gives 51. White stays at 255.
    EXPECT_EQ(curves->lookup(0)[0], 36) << "the lookup is rebuilt";
    EXPECT_EQ(curves->lookup(1)[0], 51);
    EXPECT_EQ(curves->lookup(2)[0], 0);
    EXPECT_EQ(curves->lookup(1)[255], 255);
}

TEST_F(ColorAnimationsTest, SwitchedOffItNeitherCountsNorTouchesTheCurves) {
    shift->enableChanging = false;
    // Longer than one full count, so a shift that still ran would have switched by now.
    seconds(12.0f);
    EXPECT_FLOAT_EQ(shift->changeRepiat, 10.0f);
    EXPECT_EQ(shift->number, -1);
    EXPECT_EQ(curves->lookup(0)[0], 0);
}

TEST_F(ColorAnimationsTest, IndicesPastThePresetsHoldTheNearestAndNoEntriesKeepThePresetsInUse) {
    shift->presetCollect = {{9, -3, 1}};
    seconds(15.0f);
    EXPECT_NEAR(shift->redTarget, 0.2f, 0.002f) << "past the end: the last preset";
    EXPECT_NEAR(shift->greenTarget, 0.0f, 0.002f) << "below 0: the first";
    shift->presetCollect.clear();
    // 27 seconds in all: the count ran out at 20 and has been going for 7 since, which leaves 3.
    // With no entries, number stays at 0 and the targets keep their presets.
    seconds(12.0f);
    EXPECT_NEAR(shift->redTarget, 0.2f, 0.002f);
    EXPECT_EQ(shift->number, 0);
    EXPECT_NEAR(shift->changeRepiat, 3.0f, 0.1f) << "the count still repeats";
}

}  // namespace
}  // namespace skid
