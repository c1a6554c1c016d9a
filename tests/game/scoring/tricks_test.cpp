// The stunt scorer: naming stunts after the decision window, big jumps, the pay-out at landing,
// rewinds, the labels and the level-up banner.
#include <functional>
#include <string>
#include <vector>

#include "game/scoring/stunt_fixture.h"
#include "game/state/keys.h"

namespace skid {
namespace {

using testing::StuntScoringTest;

// Feeds whole turns to the rotation counters, lets frames pass and checks how the scorer names,
// sums and pays stunts. A turn sets a flag and opens a decision window; when it closes, the flags
// pick one stunt, whose points join a running score and whose label appears. Landing turns that
// score into coins at a tenth of its value and into experience at full value, then clears it. The
// constructor puts the car in the air with the air-time bonus off, so turns count from the first
// line of each test.
class TricksTest : public StuntScoringTest {
protected:
    // The air-time bonus pays on the same landings; it has tests of its own.
    TricksTest() {
        rigs.flightBonus->setEnabled(false);
        fly(true);
    }
    tricks& scorer() { return *rigs.scorer; }
    /// Lands, waits on the ground until the labels are gone, and takes off again.
    void landAndWait() {
        // Landing pays out and clears the score, so the next case counts from 0. The 1.6 s outlast
        // the labels, which would otherwise show up in the next case's list.
        fly(false);
        seconds(1.6f);
        fly(true);
    }
};

TEST_F(TricksTest, TheFirstMatchingRowNamesTheStunt) {
    struct Case {
        std::vector<std::function<void()>> turns;
        Label expected;
    };
    auto fwd = [this] { forwardFlip(); };
    auto back = [this] { backFlip(); };
    auto left = [this] { leftRoll(); };
    auto right = [this] { rightRoll(); };
    // The last three cases raise more flags than one stunt needs and so pin the order of the rows.
    // Back, left and right would fit both GAZELLE FLIP and DRAGON FLIP, and the former wins.
    const Case cases[] = {
        {{fwd, right}, {"NIGHTMARE FLIP", "1000"}},
        {{left, fwd}, {"POP FLIP", "1000"}},
        {{back, right}, {"GAZELLE FLIP", "1000"}},
        {{left, back}, {"DRAGON FLIP", "1000"}},
        {{fwd}, {"FORWARD FLIP", "500"}},
        {{back}, {"BACK FLIP", "500"}},
        {{left}, {"LEFT SPIN", "750"}},
        {{right}, {"RIGHT SPIN", "750"}},
        {{back, fwd}, {"FORWARD FLIP", "500"}},  // no row for both flips
        {{back, left, right}, {"GAZELLE FLIP", "1000"}},
        {{fwd, back, left, right}, {"NIGHTMARE FLIP", "1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name + " after " + std::to_string(c.turns.size()) + " turns");
        for (const auto& t : c.turns) t();
        // Half a second is well past the quarter-second window, yet too short a flight to count as
        // a big jump on landing.
        frames(30);
        EXPECT_EQ(stuntLabels(), std::vector<Label>{c.expected});
        EXPECT_EQ(std::to_string(scorer().score), c.expected.points);
        EXPECT_FALSE(scorer().forwardFlip || scorer().backwardFlip || scorer().leftBarrel || scorer().rightBarrel);
        landAndWait();
        ASSERT_TRUE(stuntLabels().empty());
    }
}

TEST_F(TricksTest, TheStuntIsNamedInTheFirstFrameAfterAQuarterSecond) {
    forwardFlip();
    int frame = 0;
    // The limit of 60 frames ends the loop if no label ever appears; the upper bound below then
    // fails.
    while (stuntLabels().empty() && frame < 60) {
        frames(1);
        ++frame;
    }
    EXPECT_GE(frame * kFrame, tricks::kDecisionSeconds);
    // The slack of 2.5 frames covers the step in which the countdown crosses zero and the label's
    // creation. For a quarter of a second this accepts about frames 15 to 17.
    EXPECT_LE(frame * kFrame, tricks::kDecisionSeconds + 2.5f * kFrame);
    EXPECT_FALSE(scorer().determinateStunt);
    EXPECT_FLOAT_EQ(scorer().determinateTime, tricks::kDecisionSeconds) << "ready for the next window";
}

TEST_F(TricksTest, TurnsInOneWindowMakeOneStuntAndTurnsFurtherApartMakeTwo) {
    struct Case {
        const char* name;
        std::function<void()> first, second;
        float secondsApart;
        std::vector<Label> expected;
        int score;
    };
    auto fwd = [this] { forwardFlip(); };
    auto right = [this] { rightRoll(); };
    // A gap of 0.2 s is inside the window and 0.3 s is outside it. A label's points are the
    // running score, not the stunt's own worth: the spin adds 750 to the flip's 500 and shows
    // 1250. Two equal flips in one window raise the same flag, so they count once.
    const Case cases[] = {
        {"combined", fwd, right, 0.2f, {{"NIGHTMARE FLIP", "1000"}}, 1000},
        {"separate", fwd, right, 0.3f, {{"FORWARD FLIP", "500"}, {"RIGHT SPIN", "1250"}}, 1250},
        {"two flips", fwd, fwd, 0.1f, {{"FORWARD FLIP", "500"}}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.first();
        seconds(c.secondsApart);
        c.second();
        frames(30);
        EXPECT_EQ(stuntLabels(), c.expected);
        EXPECT_EQ(scorer().score, c.score);
        landAndWait();
    }
}

TEST_F(TricksTest, LandingPaysTheStuntPointsAsCoinsAndExperience) {
    keys::coins().set(40);
    forwardFlip();
    seconds(0.3f);
    rightRoll();
    seconds(0.5f);
    ASSERT_EQ(scorer().score, 1250);
    EXPECT_EQ(keys::coins().get(), 40) << "nothing is paid in the air";
    EXPECT_FALSE(logged("SPAWN SCORE"));

    fly(false);
    frames(1);
    // 1250 points pay 125 coins on top of the 40 already there. Experience below gets the full
    // 1250.
    EXPECT_EQ(keys::coins().get(), 165);
    EXPECT_EQ(drift->allScore, 165);
    EXPECT_FLOAT_EQ(LevelLine::nowExp, 1250.0f);
    EXPECT_TRUE(logged("SPAWN SCORE 1250"));
    EXPECT_EQ(scorer().score, 0);
    EXPECT_FALSE(scorer().notGrounded);
    EXPECT_EQ(scorer().inAirTime, 0.0f);

    frames(10);
    EXPECT_EQ(keys::coins().get(), 165) << "paid once";
}

TEST_F(TricksTest, AWindowStillOpenAtTouchdownAwardsNothing) {
    keys::coins().set(40);
    forwardFlip();
    seconds(0.1f);
    fly(false);
    // Running on past the moment when the window would have closed shows that the flip is dropped,
    // not just named late.
    frames(30);
    EXPECT_TRUE(stuntLabels().empty());
    EXPECT_EQ(scorer().score, 0);
    EXPECT_FALSE(scorer().determinateStunt);
    EXPECT_FALSE(scorer().forwardFlip);
    EXPECT_EQ(keys::coins().get(), 40);
    EXPECT_FALSE(logged("SPAWN SCORE"));
}

TEST_F(TricksTest, ARewindClosesTheWindowButTheScoreIsPaidAtTheNextLanding) {
    keys::coins().set(0);
    backFlip();
    // 20 frames are a third of a second, so the back flip is already named and scored. The roll
    // that follows opens a window of its own, and that is the one the rewind closes.
    frames(20);
    ASSERT_EQ(scorer().score, 500);
    leftRoll();
    setRewinding(true);
    frames(20);
    EXPECT_FALSE(scorer().determinateStunt);
    EXPECT_FALSE(scorer().leftBarrel);
    setRewinding(false);
    frames(20);
    EXPECT_EQ(stuntLabels().size(), 1u) << "the rewound roll is never named";
    EXPECT_EQ(scorer().score, 500);
    fly(false);
    frames(1);
    EXPECT_EQ(keys::coins().get(), 50);
    EXPECT_TRUE(logged("SPAWN SCORE 500"));
}

TEST_F(TricksTest, OnlyAFlightLongerThanBigJumpTimeIsABigJump) {
    EXPECT_FLOAT_EQ(scorer().bigJumpTime, content::StuntValues{}.bigJumpSeconds);
    keys::coins().set(0);
    struct Case {
        float flightSeconds;
        int coins;
    };
    // The two flights lie on either side of the limit. The wallet is not reset between them, which
    // works because the short one comes first and pays nothing; the long one earns 500 points,
    // hence 50 coins.
    for (const Case c : {Case{1.1f, 0}, Case{1.3f, 50}}) {
        SCOPED_TRACE(c.flightSeconds);
        fly(true);
        seconds(c.flightSeconds);
        EXPECT_NEAR(scorer().inAirTime, c.flightSeconds, 1e-3f);
        fly(false);
        frames(1);
        EXPECT_EQ(stuntLabels().size(), c.coins > 0 ? 1u : 0u);
        EXPECT_EQ(keys::coins().get(), c.coins);
        seconds(1.6f);
    }
    EXPECT_TRUE(logged("SPAWN SCORE 500"));
}

TEST_F(TricksTest, AStuntLabelTakesItsPlaceAndSizesFromThePlacementThenRisesAndGoes) {
    Transform& place = *scorer().stuntText;
    // Unusual values are set before the roll, so a match on the label can only come from the
    // placement.
    place.setLocalPosition({12, 80, 0});
    place.setLocalScale({1.5f, 1.5f, 1.5f});
    place.gameObject().getComponent<Text>()->fontSize = 50;
    place.child(0)->gameObject().getComponent<Text>()->fontSize = 20;
    leftRoll();
    frames(30);
    const std::vector<GameObject*> labels = named(content::kStuntLabelTemplate);
    ASSERT_EQ(labels.size(), 1u);
    Transform& shown = labels[0]->transform();
    EXPECT_EQ(shown.parent(), place.parent());
    EXPECT_EQ(shown.localScale(), place.localScale());
    EXPECT_EQ(labels[0]->getComponent<Text>()->fontSize, 50);
    EXPECT_EQ(shown.child(0)->gameObject().getComponent<Text>()->fontSize, 20);
    EXPECT_NEAR(shown.localPosition().x, 12.0f, 1e-4f);
    EXPECT_GT(shown.localPosition().y, 80.0f) << "it floats up";
    // The label appears about 0.25 s into the 30 frames and has risen for the other 0.25 s, so 0.3
    // s of rise is a ceiling.
    EXPECT_LT(shown.localPosition().y, 80.0f + content::StuntValues{}.labelRisePerSecond * 0.3f);
    // This takes the label to an age of about 1.25 s, where it is still there; the next half
    // second takes it to about 1.75 s, where it is gone.
    seconds(1.0f);
    EXPECT_EQ(named(content::kStuntLabelTemplate).size(), 1u);
    seconds(0.5f);
    EXPECT_TRUE(named(content::kStuntLabelTemplate).empty());
}

TEST_F(TricksTest, ALevelGainedShowsTheBannerAndPlaysItsSound) {
    ASSERT_EQ(LevelLine::emulator.get(), &scorer());
    // The flip's 500 points bring this to 2900, past the 2500 a fresh profile needs for the next
    // level.
    LevelLine::nowExp = 2400;
    backFlip();  // 500 points
    frames(30);
    fly(false);
    frames(2);
    EXPECT_EQ(LevelLine::levelN, 2.0f);
    const std::vector<GameObject*> banners = named(content::kLevelUpBannerTemplate);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->transform().parent(), scorer().levelUPpos->parent());
    ASSERT_EQ(speaker->oneShots().size(), 1u);
    EXPECT_EQ(speaker->oneShots()[0].clip, scorer().upSfx);
    seconds(content::StuntValues{}.bannerSeconds + 0.1f);
    EXPECT_TRUE(named(content::kLevelUpBannerTemplate).empty());
}

TEST_F(TricksTest, ARealDropFromTwelveMetresIsABigJumpPaidOnTouchdown) {
    keys::coins().set(0);
    rigs.flightBonus->setEnabled(true);
    // Once the body is simulated again the vehicle package writes groundedAll itself, replacing
    // the value set by fly(true) in the constructor.
    loader->car->setIsKinematic(false);
    loader->car->transform().setPosition({0, 12, 0});
    loader->car->setVelocity(Vec3::zero());
    frames(5);
    ASSERT_TRUE(controller->groundedAll) << "the package says the car flies";
    const int landed = framesUntil([&] { return !controller->groundedAll; }, 300);
    ASSERT_GT(landed, 60);
    // The scorers get one more frame to react to the touchdown that ended the wait.
    frames(1);
    EXPECT_TRUE(logged("SPAWN SCORE 500"));
    EXPECT_EQ(stuntLabels(), (std::vector<Label>{{"BIG JUMP", "500"}}));
    // The air-time bonus lands too: a tenth of a second is one coin.
    const int bonus = static_cast<int>((landed + 4) * kFrame * 10.0f);
    // With landed at 90, for example, 94 frames give 15.67 points, cut to 15, so about 65 coins
    // are expected. The margin of 1 allows for a frame more or less.
    EXPECT_NEAR(keys::coins().get(), 50 + bonus, 1);
}

// Starts without a car, so the scorers run with nothing to follow until the test hands one over.
// It derives from the common fixture, not from TricksTest, so the air-time bonus stays on.
class LateCarTest : public StuntScoringTest {
protected:
    LateCarTest() : StuntScoringTest(false) {}
};

TEST_F(LateCarTest, BothScorersWaitForACarHandedOverLater) {
    frames(10);
    EXPECT_FALSE(rigs.scorer->car);
    EXPECT_FALSE(rigs.flightBonus->car);
    GameObject* car = Resources::instantiate("car0", {0, 0.6f, 0}, Quat::identity());
    ASSERT_NE(car, nullptr);
    loader->setPlayerCar(*car);
    // This has to follow setPlayerCar(), because it reads the car and its controller from the
    // loader.
    holdCar();
    fly(true);
    frames(2);
    EXPECT_EQ(rigs.scorer->car.get(), controller);
    EXPECT_EQ(rigs.flightBonus->car.get(), controller);
    // No turn is made: 1.3 s in the air is enough for the big jump's 500 points, which shows that
    // the late car is being timed.
    seconds(1.3f);
    fly(false);
    frames(1);
    EXPECT_TRUE(logged("SPAWN SCORE 500"));
}

}  // namespace
}  // namespace skid
