// The air-time bonus: shown above 10 points, paid on landing or by a rewind, and small bonuses
// carried into the next flight.
#include <string>
#include <vector>

#include "game/scoring/stunt_fixture.h"
#include "game/state/keys.h"

namespace skid {
namespace {

using testing::StuntScoringTest;

// Flies the held car for counted frames and checks what the air-time bonus shows, pays and keeps.
// The constructor switches the stunt scorer off and puts 100 coins in the wallet, so a change in
// coins comes from the bonus alone. flyFrames() leaves the car in the air: a test has to call
// fly(false) or start a rewind, then run at least one frame, before it reads the pay-out.
class FlightBonusTest : public StuntScoringTest {
protected:
    FlightBonusTest() {
        rigs.scorer->setEnabled(false);  // stunt pay-outs have tests of their own
        keys::coins().set(100);
        frames(1);  // the bonus takes the car from the pause menu
    }
    FlightBonus& bonus() { return *rigs.flightBonus; }
    const std::string& shown() { return bonus().bonusText->text; }
    /// Frames at 60 a second; counted in frames so the points come out exactly.
    void flyFrames(int n) {
        fly(true);
        frames(n);
    }
    std::vector<std::string> driftLabels() const {
        std::vector<std::string> out;
        for (GameObject* o : named(kDriftLabel)) out.push_back(o->getComponent<Text>()->text);
        return out;
    }
};

TEST_F(FlightBonusTest, ASecondAndAHalfInTheAirShowsFifteenAndPaysThemOnLanding) {
    EXPECT_EQ(bonus().car.get(), controller);
    EXPECT_EQ(bonus().speedADD, 10.0f);
    // 60 frames at 10 points a second make exactly 10, which is not yet above the limit.
    flyFrames(60);
    EXPECT_EQ(shown(), "") << "shown only once it passes 10";
    EXPECT_FALSE(bonus().canAdd);
    // 90 frames in all are 1.5 s, so 15 points.
    flyFrames(30);
    EXPECT_EQ(shown(), "FLIGHT BONUS: 15");
    EXPECT_TRUE(bonus().canAdd);
    EXPECT_EQ(keys::coins().get(), 100) << "nothing is paid in the air";

    fly(false);
    frames(1);
    EXPECT_EQ(keys::coins().get(), 115);
    EXPECT_EQ(drift->allScore, 115);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(bonus().score, 0.0f);
    EXPECT_FALSE(bonus().canAdd);
    EXPECT_EQ(driftLabels(), std::vector<std::string>{"15"});
    ASSERT_EQ(speaker->oneShots().size(), 1u);
    EXPECT_EQ(speaker->oneShots()[0].clip, bonus().addSfx);
    frames(10);
    EXPECT_EQ(keys::coins().get(), 115) << "paid once";
}

TEST_F(FlightBonusTest, AShortFlightShowsNothingAndItsPointsCarryIntoTheNext) {
    flyFrames(48);
    fly(false);
    frames(30);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(keys::coins().get(), 100);
    EXPECT_NEAR(bonus().score, 8.0f, 1e-3f) << "kept on the ground";
    // The 8 points kept from 48 frames plus 3 from these 18 make 11, enough to show and pay.
    flyFrames(18);
    EXPECT_EQ(shown(), "FLIGHT BONUS: 11");
    fly(false);
    frames(1);
    EXPECT_EQ(keys::coins().get(), 111);
}

TEST_F(FlightBonusTest, ARewindPaysAShownBonusAtOnceAndDropsASmallerOne) {
    struct Case {
        int flightFrames;
        int coinsPaid;
    };
    // 90 frames give 15 points, which a rewind pays; 48 give 8, which it drops instead of carrying
    // them over as a landing does.
    for (const Case c : {Case{90, 15}, Case{48, 0}}) {
        SCOPED_TRACE(c.flightFrames);
        // The wallet is reset because the first case leaves it at 115.
        keys::coins().set(100);
        flyFrames(c.flightFrames);
        setRewinding(true);
        frames(1);
        EXPECT_EQ(keys::coins().get(), 100 + c.coinsPaid) << "settled while still in the air";
        EXPECT_EQ(bonus().score, 0.0f);
        EXPECT_EQ(shown(), "");
        frames(20);
        setRewinding(false);
        fly(false);
        frames(2);
        EXPECT_EQ(keys::coins().get(), 100 + c.coinsPaid) << "nothing more on landing";
    }
}

}  // namespace
}  // namespace skid
