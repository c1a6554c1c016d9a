// The free-ride world's ring road as a race or a time trial, chosen by the level's mode.
#include <gtest/gtest.h>

#include "content/scenes/free_ride_parts.h"
#include "game/driving/pause_menu.h"
#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/race_clock.h"
#include "game/race/zolto_ai.h"
#include "game/scoring/drift_amount.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/free_ride_fixture.h"

namespace skid {
namespace {

// Loads the free-ride world under different values of Config::mapMode and checks the CarsPositions
// object that results. The mode has to be set before loadFreeRide, because the load decides
// whether there is a race, a time trial, a drift challenge or no mission. Each test looks the
// mission up after that and then either lets time run or calls RaceFinishing itself to reach the
// end at once. The race and drift tests take their expected numbers from FreeRideValues, so they
// follow the content when it is tuned.
class FreeRideMissionTest : public testing::FreeRideWorldTest {
protected:
    // Gives null when there is no AILevel object, which is how a plain free ride shows. Call it
    // after loadFreeRide, not before, so that it finds the newly loaded mission.
    CarsPositions* mission() const {
        GameObject* go = GameObject::find("AILevel");
        return go ? go->getComponent<CarsPositions>() : nullptr;
    }
};

TEST_F(FreeRideMissionTest, APlainFreeRideHasNoMission) {
    frames(2);
    EXPECT_EQ(mission(), nullptr);
    EXPECT_EQ(loader->car->getComponent<playerPosition>(), nullptr);
}

TEST_F(FreeRideMissionTest, TheRaceModeHoldsTheGridThenRanksThePlayerBehindTheRivals) {
    const content::FreeRideValues values;
    // The result is dereferenced unchecked, so mode 6 has to exist in the ring missions.
    const auto& level = *values.ringMission(6);
    Config::mapMode = level.mode;
    loadFreeRide();
    CarsPositions* race = mission();
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->cars.size(), static_cast<std::size_t>(level.rivals));
    auto* tracker = loader->car->getComponent<playerPosition>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(race->playerPos.get(), tracker);
    frames(2);
    // During the countdown the player's car counts as driven by the AI and has its handbrake fully
    // on, which is what holds it on the grid.
    EXPECT_TRUE(car().AIController);
    EXPECT_EQ(car().handbrakeInput, 1.0f);
    EXPECT_TRUE(race->hasLaps);
    // Three seconds beyond the countdown give the rivals time to pull ahead of the standing
    // player.
    seconds(values.ringCountdownS + 3.0f);
    EXPECT_FALSE(race->waitAfterStart);
    EXPECT_FALSE(car().AIController);
    // The player has not moved; every rival is ahead.
    EXPECT_EQ(race->playerPlaceText->text, "6/6");
    for (auto& rival : race->cars) EXPECT_GT(rival->PositionScore, tracker->PositionScore);
}

TEST_F(FreeRideMissionTest, ASecondPlaceFillsTheCompleteScreenAndMovesItsButtonsOntoTheFailedScreensSpots) {
    Config::mapMode = 6;  // the long race
    loadFreeRide();
    frames(2);
    CarsPositions* race = mission();
    ASSERT_NE(race, nullptr);
    // The place is written directly and the finish called by hand, so the payout and the screen
    // are tested without driving the long race.
    race->playerPos->position = 2.0f;
    race->RaceFinishing();
    Transform& complete = GameObject::find("PauseMenu")->getComponent<pauseMenu>()->completeRaceUI->transform();
    auto text = [&](const char* path) { return complete.find(path)->gameObject().getComponent<Text>(); };
    EXPECT_EQ(text("Place")->text, "2nd");
    EXPECT_TRUE(text("Place")->gameObject().activeSelf());
    EXPECT_EQ(text("Coins/FarmedCredits")->text, "+350");
    EXPECT_TRUE(complete.find("Coins")->gameObject().activeSelf());
    // Second place is paid but does not win the level, so the way on to the next one is hidden.
    EXPECT_FALSE(complete.find("Next")->gameObject().activeSelf());
    Transform& failed = race->FailedUI->transform();
    auto spot = [](Transform& t) { return t.gameObject().getComponent<RectTransform>()->anchoredPosition; };
    EXPECT_EQ(spot(*complete.find("Restart")), spot(*failed.find("Menu (1)")));
    EXPECT_EQ(spot(*complete.find("Menu")), spot(*failed.find("Respawn (1)")));
    // Two equal spots on the failed screen would satisfy both checks above with the buttons lying
    // on top of each other; this one rules that out.
    EXPECT_NE(spot(*complete.find("Menu")), spot(*complete.find("Restart")));
}

TEST_F(FreeRideMissionTest, TheTimeTrialModeRunsItsClockFromTheStart) {
    const content::FreeRideValues values;
    Config::mapMode = 7;  // the short time trial
    loadFreeRide();
    CarsPositions* trial = mission();
    ASSERT_NE(trial, nullptr);
    EXPECT_TRUE(trial->cars.empty());
    EXPECT_TRUE(trial->isTime);
    // A positive result means the countdown was really seen to end, after at least one frame of
    // waiting.
    ASSERT_GT(framesUntil([&] { return !trial->waitAfterStart; }), 0);
    EXPECT_LT(trial->timer, 0.05f);  // the clock starts with "go"
    seconds(2.0f);
    // The free ride runs at its play time scale.
    EXPECT_NEAR(trial->timer, 2.0f * Time::timeScale(), 0.1f);
    // The label is compared through the same formatter on the current timer, so it also has to be
    // up to date in this frame.
    EXPECT_EQ(trial->playerPlaceText->text, raceclock::tenths(trial->timer));
}

TEST_F(FreeRideMissionTest, TheDriftModeCountsDownAndAWonChallengeOpensTheNextLevel) {
    const content::FreeRideValues values;
    const auto& level = *values.ringMission(8);
    Config::mapMode = level.mode;
    // The level key checked at the end carries this same number.
    Config::mapNumber = 2;  // level card 1 of the list
    loadFreeRide();
    CarsPositions* challenge = mission();
    ASSERT_NE(challenge, nullptr);
    EXPECT_TRUE(challenge->isDrifting);
    EXPECT_FALSE(challenge->isRacing);
    EXPECT_TRUE(challenge->cars.empty());
    EXPECT_FLOAT_EQ(challenge->timer, level.clockS);
    EXPECT_FLOAT_EQ(challenge->driftTask, level.driftTask);
    auto* scorer = challenge->DriftingUI->getComponent<DriftAmount>();
    ASSERT_NE(scorer, nullptr);
    // Exactly the task is enough to win. The cast drops any fraction, so a task of 100.5 would
    // leave the score at 100 and the challenge lost.
    scorer->allScore = static_cast<int>(level.driftTask);  // banked drifts, as a lap leaves them
    // Finishing copies the scorer's total into driftScore before the result is judged against the
    // task.
    challenge->RaceFinishing();
    EXPECT_EQ(challenge->driftScore, scorer->allScore);
    EXPECT_TRUE(keys::levelOpen(2).isSet());
}

}  // namespace
}  // namespace skid
