// The drift scorer's frame: detection, the gauge, the drain and the multiplier ladder.
#include <cmath>
#include <string>
#include <vector>

#include "platform/rewind.h"
#include "platform/time.h"
#include "game/scoring/drift_fixture.h"

namespace skid {
namespace {

using testing::DriftTest;

// With one wheel slot empty, two seconds of skidding change nothing: no detection, no gauge, and
// even the read-outs are not refreshed, so the coins still read 0 although allScore is 5.
TEST_F(DriftTest, NothingHappensUntilTheFourthWheelIsRegistered) {
    drift->wheels[3].reset();
    pointsText->text = "--";
    drift->allScore = 5;
    skid(4);
    frames(120);
    EXPECT_EQ(drift->driftAmount, 0.0f);
    EXPECT_FALSE(drift->canDrift);
    EXPECT_EQ(pointsText->text, "--");
    EXPECT_EQ(coinsText->text, "0") << "the read-out keeps what awake showed";

    drift->wheels[3] = wheel[3];
    // One frame with all four wheels is enough for both detection and the read-outs.
    frames(1);
    EXPECT_TRUE(drift->canDrift);
    EXPECT_EQ(coinsText->text, "5");
}

TEST_F(DriftTest, ExactlyDriftValueSkiddingWheelsMakeADrift) {
    for (int needed : {1, 2, 4}) {
        drift->driftValue = needed;
        // One wheel short of the threshold must not count, however many frames pass.
        skid(needed - 1);
        frames(5);
        EXPECT_FALSE(drift->canDrift) << needed;
        EXPECT_EQ(drift->driftAmount, 0.0f) << needed;
        skid(needed);
        frames(1);
        EXPECT_TRUE(drift->canDrift) << needed;
        EXPECT_FALSE(drift->stopCalculate) << needed;
        // The gauge fills by 100 a second, so one frame at 60 a second adds about 1.67.
        EXPECT_NEAR(drift->driftAmount, 100.0f / 60.0f, 1e-4f) << needed;
        // Empties the gauge and ends the drift, so the next threshold starts from zero.
        drift->failDrift();
    }
}

TEST_F(DriftTest, TheGaugeFillsBeforeAnyPointsAndTheDriftScoresOnceItIsFull) {
    skid(4);
    const int fillFrames = framesUntil([&] { return drift->driftAmount >= 100.0f; });
    // Sixty steps of 100/60 may land just short of 100 through float rounding, so a sixty-first
    // frame is allowed.
    EXPECT_GE(fillFrames, 60);
    EXPECT_LE(fillFrames, 61) << "100 / speedAdd seconds of skidding";
    EXPECT_EQ(drift->addScore, 0.0f);
    EXPECT_FALSE(drift->canBeDrifting);
    EXPECT_TRUE(addText->gameObject().activeSelf());

    frames(1);
    // Scoring switches on in the frame after the gauge fills. The gauge is held at 100 and the
    // first points arrive at once: 600 a second over 60 frames is 10.
    EXPECT_TRUE(drift->canBeDrifting);
    EXPECT_EQ(drift->driftAmount, 100.0f);
    EXPECT_NEAR(drift->addScore, 10.0f, 1e-3f);
    EXPECT_FALSE(addText->gameObject().activeSelf()) << "the template hides while points accumulate";

    frames(3);
    // Three more frames bring 10 to 40, while the text still shows the 30 from the end of the
    // previous frame.
    EXPECT_NEAR(drift->addScore, 40.0f, 1e-3f);
    EXPECT_EQ(pointsText->text, "30") << "the read-out runs before this frame's points";
    EXPECT_TRUE(ladderText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
}

TEST_F(DriftTest, ADriftEndsAFrameLateAndResumesIfTheSkidReturnsBeforeTheGaugeEmpties) {
    scoringWith(200.0f);
    skid(0);
    // In this frame the drain and bank step still sees the old canDrift, so the gauge keeps its
    // 100; detection clears the flag afterwards. Draining starts with the next frame.
    frames(1);
    EXPECT_FALSE(drift->canDrift);
    EXPECT_EQ(drift->driftAmount, 100.0f) << "banking ran before detection saw the stop";
    frames(10);
    const float drained = drift->driftAmount;
    EXPECT_LT(drained, 100.0f);
    EXPECT_FLOAT_EQ(drift->addScore, 200.0f) << "no points while draining";

    skid(4);
    frames(1);
    EXPECT_GT(drift->driftAmount, drained) << "the gauge refills from where it was";
    EXPECT_FLOAT_EQ(drift->addScore, 200.0f);
    // The 200 points survive the pause and grow further once the gauge is full again, with no bank
    // in between.
    ASSERT_GT(framesUntil([&] { return drift->addScore > 200.0f; }, 100), 0);
    EXPECT_TRUE(drift->canBeDrifting);
    EXPECT_FALSE(drift->stopCalculate) << "still the same drift";
}

// At 1X a frame drains about 1.11 (100 over 1.5 seconds), so 50 becomes 48.89; at 7X the factor 3
// takes 3.33 and leaves 46.67. Levels outside 1 to 7, here 0 and 9, drain at the 1X rate.
TEST_F(DriftTest, HigherLadderLevelsDrainTheGaugeFaster) {
    const struct {
        int xScore;
        float factor;
    } cases[] = {{1, 1.0f}, {2, 1.5f}, {3, 1.75f}, {4, 2.0f}, {5, 2.25f}, {6, 2.5f}, {7, 3.0f}, {0, 1.0f}, {9, 1.0f}};
    skid(0);
    for (const auto& c : cases) {
        drift->xScore = c.xScore;
        // Each row starts again from a pending drift with a half-full gauge, so no drain carries
        // over from the row before.
        drift->driftAmount = 50.0f;
        drift->stopCalculate = false;
        frames(1);
        EXPECT_NEAR(drift->driftAmount, 50.0f - (1.0f / 60.0f) * (100.0f / 1.5f) * c.factor, 1e-4f) << c.xScore;
    }
}

// A row gives the points, label and kept level before one frame, and the label, multiplier and
// level after it. The ladder reads the points before the frame adds its own: 600 stays at 1X
// although the frame brings it to about 610, while 601 moves to 2X.
TEST_F(DriftTest, TheLadderRisesAtItsThresholdsFromTheLabelItShows) {
    const struct {
        float points;
        const char* labelBefore;
        int xBefore;
        const char* labelAfter;
        int multiplier;
        int xAfter;
    } cases[] = {
        {100.9f, "", 1, "", 1, 1},  // earnCoins 0: no row
        {101.0f, "", 1, "1X", 1, 1},
        {600.0f, "1X", 1, "1X", 1, 1},
        {601.0f, "1X", 1, "2X", 2, 2},
        {1601.0f, "2X", 2, "3X", 3, 3},
        {3101.0f, "3X", 3, "4X", 4, 4},
        {5101.0f, "4X", 4, "5X", 5, 5},
        {10101.0f, "5X", 5, "6X", 6, 6},
        {25101.0f, "6X", 6, "7X", 7, 7},
        {1601.0f, "1X", 1, "1X", 1, 1},  // "1X" only climbs up to 1500
        {5100.0f, "4X", 4, "4X", 1, 4},
        // A level kept from an earlier drift: the label waits for its own row.
        {400.0f, "3X", 3, "3X", 1, 3},
        {1100.0f, "3X", 3, "3X", 1, 3},
        {3101.0f, "3X", 3, "4X", 4, 4},
        // A label behind the kept level still sets the multiplier, but does not move.
        {601.0f, "1X", 3, "1X", 2, 3},
    };
    skid(4);
    for (const auto& c : cases) {
        scoringWith(c.points);
        ladderText->text = c.labelBefore;
        drift->xScore = c.xBefore;
        // Reset to 1 so that a higher value afterwards can only come from this frame. At 5100 from
        // "4X" no row applies, and the multiplier stays at the 1 set here.
        drift->MultimleScore = 1;
        frames(1);
        EXPECT_EQ(ladderText->text, c.labelAfter) << c.points << " from " << c.labelBefore;
        EXPECT_EQ(drift->MultimleScore, c.multiplier) << c.points << " from " << c.labelBefore;
        EXPECT_EQ(drift->xScore, c.xAfter) << c.points << " from " << c.labelBefore;
    }
}

TEST_F(DriftTest, TheLabelClimbsOneStepPerFrame) {
    skid(4);
    // The points already qualify for 7X, but the label has to pass through 6X first, which takes a
    // frame of its own.
    scoringWith(25101.0f);
    ladderText->text = "5X";
    drift->xScore = 5;
    frames(1);
    EXPECT_EQ(ladderText->text, "6X");
    frames(1);
    EXPECT_EQ(ladderText->text, "7X");

    // A whole drift: every label from 1X to 7X shows, in order, one frame at least each.
    drift->failDrift();
    // Cleared by hand so that the first label recorded belongs to the new drift.
    ladderText->text.clear();
    std::vector<std::string> shown;
    // The frame limit ends the loop if 7X is never reached; the comparison below then fails
    // instead of the test hanging.
    for (int i = 0; i < 2000 && ladderText->text != "7X"; ++i) {
        frames(1);
        // Only changes are recorded, so a label that stays up for many frames counts once.
        if (!ladderText->text.empty() && (shown.empty() || shown.back() != ladderText->text))
            shown.push_back(ladderText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1X", "2X", "3X", "4X", "5X", "6X", "7X"}));
    EXPECT_EQ(drift->MultimleScore, 7);
}

TEST_F(DriftTest, ARewindZeroesTheGaugeEveryFrame) {
    auto* clock = GameObject::create("rewind")->addComponent<TimeRewindManager>();
    // Zero counts as rewinding too, not just negative scales.
    for (float scale : {-1.0f, -0.5f, 0.0f}) {
        drift->failDrift();
        clock->setTimeScale(scale);
        skid(4);
        frames(30);
        // Thirty frames of skidding leave only one frame's fill, because the gauge is zeroed
        // before each fill.
        EXPECT_NEAR(drift->driftAmount, 100.0f / 60.0f, 1e-4f) << scale << ": filling restarts each frame";
        EXPECT_FALSE(drift->canBeDrifting) << scale;
    }

    // A pending drift that is not skidding is banked at once.
    clock->setTimeScale(1.0f);
    scoringWith(500.0f);
    skid(0);
    // A frame at normal speed lets detection notice that the skid has ended. The rewind frame then
    // empties the gauge of a drift that is no longer skidding, which banks its 500 points.
    frames(1);
    clock->setTimeScale(-1.0f);
    frames(1);
    EXPECT_TRUE(drift->stopCalculate);
    EXPECT_EQ(drift->allScore, 500);
    EXPECT_EQ(gauge->fillAmount(), 0.0f);
}

TEST_F(DriftTest, TheReadOutsFollowTheScorer) {
    GameObject* gameplay = GameObject::create("gameplay");
    GameObject* canvas = GameObject::create("drift canvas");
    drift->gameplayCanvas = gameplay;
    drift->driftCanvas = canvas;
    gameplay->setActive(false);
    drift->allScore = 321;
    frames(1);
    // The drift canvas follows the active state of the gameplay canvas, off and on again.
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(coinsText->text, "321");
    EXPECT_EQ(drift->runningCoins(), 321) << "what the in-game coin read-out shows";
    gameplay->setActive(true);
    frames(1);
    EXPECT_TRUE(canvas->activeSelf());

    // An empty gauge clears the drift read-outs and stands the gauge upright.
    gauge->transform().setEulerAngles({0, 0, 90});
    pointsText->text = "55";
    ladderText->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(pointsText->text, "");
    EXPECT_FALSE(ladderText->gameObject().activeSelf());
    // A w of 1 means no rotation; the quarter turn set above would give about 0.71.
    EXPECT_NEAR(gauge->transform().rotation().w, 1.0f, 1e-5f);

    // The gauge spins while scoring; a finished game freezes the read-outs.
    skid(4);
    scoringWith(300.0f);
    frames(1);
    EXPECT_GT(std::abs(gauge->transform().rotation().z), 0.01f);
    drift->gameFinished = true;
    frames(5);
    // The frame before the finish showed 300 and then added its points. From then on the text is
    // frozen while addScore keeps growing.
    EXPECT_EQ(pointsText->text, "300");
    EXPECT_NE(drift->addScore, 300.0f) << "points still accumulate";
}

}  // namespace
}  // namespace skid
