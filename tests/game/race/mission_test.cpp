// The mission controller and the player's tracker: ranking, laps, the countdown, the clocks and
// their formats, failing, and what the finish pays and stores.
#include <gtest/gtest.h>

#include "game/race/race_clock.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "mission_fixture.h"
#include "platform/scene.h"

namespace skid {
namespace {

using testing::MissionTest;

// Drives a player's car along a route of waypoints, sets the rivals' scores by hand and checks
// what the mission makes of both. The tracker turns waypoints passed into a progress score, the
// mission ranks it against the rivals' scores and updates its texts, and the finish or a clock
// running out ends the run. Config and the stored keys are global state, so a test sets them
// before build, and tests that play several runs in a loop call freshRun ahead of each one. The
// first two tests need no scene and check ranking and time formats as plain functions.
TEST(MissionRank, EqualProgressSharesTheLargerPlace) {
    struct Case {
        std::vector<float> progress, places;
    };
    for (const Case& c : {Case{{1.0f, 3.0f, 2.0f}, {3, 1, 2}},
                          Case{{2.0f, 2.0f, 1.0f}, {2, 2, 3}},
                          Case{{4.0f, 4.0f, 4.0f}, {3, 3, 3}},
                          Case{{5003.0f, -0.02f, 0.5f, 0.5f}, {1, 4, 3, 3}}})
        EXPECT_EQ(CarsPositions::rank(c.progress), c.places);
}

TEST(MissionClock, FormatsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char *tenths, *whole;
    };
    for (const Case& c : {Case{83.456f, "01:23.5", "01:23"}, Case{80.0f, "01:20.0", "01:20"},
                          Case{0.0f, "00:00.0", "00:00"}, Case{9.94f, "00:09.9", "00:09"},
                          Case{12.349f, "00:12.4", "00:12"}, Case{59.96f, "01:00.0", "00:59"},
                          Case{725.05f, "12:05.1", "12:05"}, Case{-3.0f, "00:00.0", "00:00"}}) {
        EXPECT_EQ(raceclock::tenths(c.seconds), c.tenths) << c.seconds;
        EXPECT_EQ(raceclock::wholeSeconds(c.seconds), c.whole) << c.seconds;
    }
}

// A car's place is the number of cars whose score is at least its own, itself included. The
// player's 0.99 has only 2.5 above it, so it is second; the two rivals at 0.4 both count four cars
// and share fourth place, and nobody is third.
TEST_F(MissionTest, RanksThePlayerAndTheRivalsEveryFrame) {
    build({});
    rivals[0]->PositionScore = 2.5f;
    rivals[1]->PositionScore = 0.4f;
    rivals[2]->PositionScore = 0.4f;
    rivals[3]->PositionScore = -1.0f;
    driveTo(kSpacingM * 1.5f);  // one waypoint passed, ten metres to the next
    // The score is the waypoints passed less a thousandth for each metre still to go: 1 - 10 ×
    // 0.001 = 0.99. The distance thus orders cars between the same two waypoints without
    // outweighing a passed one.
    EXPECT_FLOAT_EQ(tracker->PositionScore, 0.99f);
    EXPECT_EQ(tracker->position, 2.0f);
    EXPECT_EQ(mission->playerPlaceText->text, "2/5");
    EXPECT_EQ(rivals[0]->position, 1);
    EXPECT_EQ(rivals[1]->position, 4);
    EXPECT_EQ(rivals[2]->position, 4);
    EXPECT_EQ(rivals[3]->position, 5);
}

TEST_F(MissionTest, TheSecondLapShowsOncePastTheLapValue) {
    build({});
    mission->hasLaps = true;
    mission->lapOnValue = 3.0f;
    // By the same reckoning this spot scores 3 - 0.01 = 2.99, just short of the lap value, and the
    // next one, a waypoint further on, scores 3.99.
    driveTo(kSpacingM * 3.5f);
    EXPECT_EQ(mission->playerLap, 1);
    driveTo(kSpacingM * 4.5f);
    // The score stays above the lap value for all these frames, so a lap counted on each frame
    // instead of once would show here as more than 2.
    frames(10);
    EXPECT_EQ(mission->playerLap, 2);
    EXPECT_EQ(mission->playerLapText->text, "2/2");
}

TEST_F(MissionTest, OnACircuitTheTrackerStartsOverAndCountsEveryWaypointLikeARival) {
    build({});
    mission->loopRoute = true;
    mission->winScore = 100.0f;  // no finish on the way round
    // loopRoute is set after build, so the player's values have to be handed over again before the
    // tracker knows that it is on a loop.
    mission->setPlayerValues();
    EXPECT_TRUE(tracker->loopMove);
    // Once round the ten waypoints and over the first again.
    for (int pass = 0; pass <= kWaypoints; ++pass) {
        // Eleven passes cover indices 0 to 9 and then 0 again. The count of passed waypoints runs
        // on to 11, while the index of the next one wraps round and ends at 1.
        tracker->transform().setPosition(route->at(pass % kWaypoints)->transform().position());
        frames(1);
    }
    EXPECT_EQ(tracker->passedWay, kWaypoints + 1);
    EXPECT_EQ(tracker->nWay, 1);
}

TEST_F(MissionTest, FinishingPaysByPlaceAndOnlyAWinCompletesTheLevel) {
    struct Case {
        int finishedAhead;
        const char* placeName;
        int coins;
    };
    Config::mapNumber = 6;
    for (const Case& c : {Case{0, "1st", 500}, Case{1, "2nd", 350}, Case{2, "3rd", 175}, Case{3, "4th", 100},
                          Case{4, "5th", 50}}) {
        SCOPED_TRACE(c.placeName);
        freshRun();
        // Money already in the wallet shows that the prize is added to the balance and does not
        // replace it.
        wallet::addCoins(1000);
        build({});
        // A score of 5009 keeps a rival ahead even of a player who has finished, and 2.0 leaves it
        // behind. With two rivals at 5009 the player comes third and earns 175.
        for (int i = 0; i < 4; ++i) rivals[static_cast<std::size_t>(i)]->PositionScore = i < c.finishedAhead ? 5009.0f : 2.0f;
        driveToFinish();
        ASSERT_TRUE(tracker->finishedRace);
        EXPECT_TRUE(mission->finishedMap);
        EXPECT_EQ(tracker->finishPlace, static_cast<float>(c.finishedAhead + 1));
        EXPECT_EQ(mission->placeText->text, c.placeName);
        EXPECT_EQ(mission->farmedCreditsText->text, "+" + std::to_string(c.coins));
        EXPECT_TRUE(mission->farmedCreditsText->gameObject().activeInHierarchy());
        EXPECT_EQ(wallet::coins(), 1000 + c.coins);
        const bool won = c.finishedAhead == 0;
        // The level key and the next button both hang on first place, while the coins are paid for
        // second to fifth place too.
        EXPECT_EQ(keys::levelOpen(6).isSet(), won);
        EXPECT_EQ(next->activeSelf(), won);
        EXPECT_EQ(screens->finishedCalls, 1);
        EXPECT_TRUE(car->AIController);
    }
}

TEST_F(MissionTest, ALostRaceOffersOnlyRestartAndMenuWhereTheFailedScreenHasThem) {
    build({.rivals = 5});
    // Five rivals ahead make the player sixth, one past the last place that has a name and a
    // prize, so the text stays empty and the payment is zero.
    for (auto* rival : rivals) rival->PositionScore = 5009.0f;
    driveToFinish();
    EXPECT_EQ(mission->placeText->text, "");  // sixth place has no name
    EXPECT_EQ(mission->playerPlaceText->text, "6/6");
    EXPECT_EQ(mission->farmedCreditsText->text, "+0");
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(restart->getComponent<RectTransform>()->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(menu->getComponent<RectTransform>()->anchoredPosition, Vec2(0, 100));
    // A second finish call changes nothing.
    mission->RaceFinishing();
    EXPECT_EQ(wallet::coins(), 0);
}

TEST_F(MissionTest, TheCountdownHoldsTheCarsShowsThreeTwoOneAndLetsGo) {
    build({.countdown = true, .waitingTime = 4.0f});
    frames(1);
    EXPECT_TRUE(car->AIController);
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    const float delays[] = {3.5f, 3.0f, 4.0f, 4.25f};
    // The rivals' waits spread around the four-second countdown, from one second shorter to a
    // quarter second longer. The tolerance covers the frame that has already run.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rivals[static_cast<std::size_t>(i)]->startWait, delays[i], 0.05f);
    struct Step {
        float at;  // seconds left
        int images, ticks;
    };
    // An image and a tick are due as the time left falls below 3, 2 and 1 seconds. Each pair of
    // values sits close to such a border: at 3.05 nothing shows yet, at 2.95 the first image does.
    // Images add up and stay until the start.
    for (const Step& s : {Step{3.05f, 0, 0}, Step{2.95f, 1, 1}, Step{1.95f, 2, 2}, Step{0.95f, 3, 3}}) {
        while (mission->waitingTime > s.at) frames(1);
        int shown = 0;
        for (GameObject* image : images) shown += image->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, s.images) << s.at;
        EXPECT_EQ(plays("tick"), s.ticks) << s.at;
        EXPECT_EQ(plays("go"), 0);
    }
    // About 0.95 seconds are left here, so this runs past zero by a few frames, in which the go
    // sound must not play again.
    seconds(1.1f);
    EXPECT_FALSE(mission->waitAfterStart);
    EXPECT_FALSE(car->AIController);
    EXPECT_EQ(car->handbrakeInput, 0.0f);
    EXPECT_EQ(plays("go"), 1);
    for (GameObject* image : images) EXPECT_FALSE(image->activeSelf());
}

TEST_F(MissionTest, ANetworkFreeRideCountsDownSilently) {
    Config::multiplayer = true;
    build({.countdown = true, .waitingTime = 3.5f, .networkFreeRide = true});
    mission->waitEnemyNetwork = true;
    // Four seconds outlast the 3.5 second countdown, so from here on only the missing word from
    // the opponent holds the car.
    seconds(4.0f);
    EXPECT_TRUE(images[2]->activeSelf());
    EXPECT_TRUE(mission->waitAfterStart);  // the opponent has not said go
    mission->networkGo();
    frames(1);
    EXPECT_FALSE(mission->waitAfterStart);
    EXPECT_EQ(plays("tick") + plays("go"), 0);
    EXPECT_EQ(mission->prewait, 2);
}

TEST_F(MissionTest, ModeFourStartsWithoutACountdown) {
    // The mode wins over the countdown that build asks for: the car is free after a single frame.
    Config::mapMode = CarsPositions::kNoCountdownMode;
    build({.countdown = true});
    frames(1);
    EXPECT_FALSE(mission->waitAfterStart);
    EXPECT_FALSE(car->AIController);
    EXPECT_EQ(car->handbrakeInput, 0.0f);
}

TEST_F(MissionTest, TheDriftClockRunsOutAndFailsTheMission) {
    build({.racing = false, .drifting = true, .timer = 2.0f, .task = 5000.0f});
    frames(1);
    // The clock is shown in whole seconds, cut off, so a single frame off the 2.0 seconds already
    // reads 00:01.
    EXPECT_EQ(mission->playerPlaceText->text, "00:01");
    seconds(2.1f);
    EXPECT_TRUE(mission->failedMap);
    // The clock stops at exactly zero although more than two seconds have passed, so the text
    // cannot run into negative time.
    EXPECT_EQ(mission->timer, 0.0f);
    EXPECT_EQ(mission->playerPlaceText->text, "00:00");
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(allUI->activeSelf());
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_TRUE(car->AIController);
    // Reaching the finish after failing must not count: a run ends once, as failed or as finished.
    driveToFinish();
    EXPECT_FALSE(tracker->finishedRace);
    EXPECT_EQ(screens->finishedCalls, 0);
}

TEST_F(MissionTest, ADriftChallengePaysATenthOfItsPointsAndKeepsTheBest) {
    Config::mapNumber = 7;
    const int scene = SceneManager::activeSceneIndex();
    struct Case {
        int stored;  // -1: no record yet
        bool newRecord;
    };
    // The run is worth 12345 points, which beats no record and 12000 but not 20000. A new record
    // is stored and announced; otherwise the old one is shown and kept.
    for (const Case& c : {Case{-1, true}, Case{12000, true}, Case{20000, false}}) {
        freshRun();
        if (c.stored >= 0) keys::driftRecord(scene).set(c.stored);
        build({.racing = false, .drifting = true, .timer = 120.0f, .task = 12000.0f});
        mission->driftScore = 12000;
        // Points still pending at the finish belong to the result: 12000 + 345 = 12345. The
        // payment is a tenth with the fraction dropped, 1234.
        scorer->pending = 345;
        driveToFinish();
        EXPECT_TRUE(scorer->forMission);
        EXPECT_EQ(scorer->finishCalls, 1);
        EXPECT_EQ(mission->scoreText->text, "Your score: 12345");
        EXPECT_EQ(mission->farmedCreditsText->text, "+1234");
        EXPECT_EQ(wallet::coins(), 1234);
        EXPECT_EQ(mission->newHighscoreText->activeSelf(), c.newRecord);
        EXPECT_EQ(keys::driftRecord(scene).get(), c.newRecord ? 12345 : 20000);
        if (!c.newRecord) {
            EXPECT_EQ(mission->highscoreText->text, "Highscore: 20000");
        }
        EXPECT_TRUE(keys::levelOpen(7).isSet());
        EXPECT_TRUE(next->activeSelf());
    }
}

TEST_F(MissionTest, ADriftChallengeShortOfItsTaskLeavesTheLevelLocked) {
    build({.racing = false, .drifting = true, .timer = 120.0f, .task = 12000.0f});
    // One point below the task. The run still counts as finished, but the level key and the next
    // button depend on the task being met.
    mission->driftScore = 11999;
    driveToFinish();
    EXPECT_TRUE(mission->finishedMap);
    EXPECT_FALSE(keys::levelOpen(Config::mapNumber).isSet());
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(MissionTest, ATimeTrialPaysForTheTimeLeftAndStoresOnlyABetterTime) {
    const int scene = SceneManager::activeSceneIndex();
    struct Case {
        float stored;  // 0: no record yet
        float taken;
        const char *shown, *coins, *best;
        float kept;
    };
    // The coins fit 750 less the time taken, with the fraction dropped and never below zero: 750 -
    // 83.456 = 666.544 pays 666, and 800 seconds pay nothing. A null best marks a run that sets
    // the record, which here means the lower time.
    for (const Case& c : {Case{0.0f, 83.456f, "Your Time: 01:23.5", "+666", nullptr, 83.456f},
                          Case{90.0f, 83.0f, "Your Time: 01:23.0", "+667", nullptr, 83.0f},
                          Case{80.0f, 83.0f, "Your Time: 01:23.0", "+667", "Highscore: 01:20.0", 80.0f},
                          Case{0.0f, 800.0f, "Your Time: 13:20.0", "+0", nullptr, 800.0f}}) {
        SCOPED_TRACE(c.taken);
        freshRun();
        if (c.stored > 0.0f) keys::timeRecord(scene).set(c.stored);
        build({.racing = false, .timed = true, .limit = 900.0f});
        frames(1);
        // The time is set by hand and the finish called directly, so the clock holds exactly the
        // value the texts and coins are checked against.
        mission->timer = c.taken;
        mission->RaceFinishing();
        EXPECT_EQ(mission->scoreText->text, c.shown);
        EXPECT_EQ(mission->farmedCreditsText->text, c.coins);
        EXPECT_EQ(mission->newHighscoreText->activeSelf(), c.best == nullptr);
        if (c.best) {
            EXPECT_EQ(mission->highscoreText->text, c.best);
        }
        EXPECT_FLOAT_EQ(keys::timeRecord(scene).get(), c.kept);
        EXPECT_TRUE(keys::levelOpen(Config::mapNumber).isSet());
    }
}

TEST_F(MissionTest, TheTimeTrialClockCountsUpAfterTheStartAndFailsAtTheLimit) {
    build({.racing = false, .timed = true, .countdown = true, .waitingTime = 1.0f, .limit = 3.0f});
    // The countdown lasts one second, so at 0.9 seconds the clock has not begun to run.
    seconds(0.9f);
    EXPECT_EQ(mission->timer, 0.0f);
    seconds(1.2f);
    EXPECT_NEAR(mission->timer, 1.0f, 0.1f);
    seconds(2.5f);
    EXPECT_TRUE(mission->failedMap);
    // The clock is held at the limit, even though the run went on for longer. Time trials show
    // tenths here, unlike the drift clock's whole seconds.
    EXPECT_EQ(mission->timer, 3.0f);
    EXPECT_EQ(mission->playerPlaceText->text, "00:03.0");
}

TEST_F(MissionTest, TheSummaryTellsTheModeAndTheOutcome) {
    build({});
    for (auto* rival : rivals) rival->PositionScore = -1.0f;
    rivals[0]->PositionScore = 5009.0f;
    driveToFinish();
    // These 33 characters end with the first digit of the time, so the comparison does not depend
    // on the exact moment of the finish.
    EXPECT_EQ(mission->summary().substr(0, 33), "mode=race place=2/5 laps=1 time=3");
    EXPECT_NE(mission->summary().find("finished=1"), std::string::npos);
}

TEST_F(MissionTest, TheTrackerGivesTheDriftScorerTheWheelsAndStopsTheFinishedCar) {
    build({});
    frames(1);
    EXPECT_EQ(scorer->wheels, car->wheels());
    EXPECT_EQ(tracker->mapManager.get(), mission);
    EXPECT_EQ(tracker->changeDist, 2.0f);
    EXPECT_EQ(tracker->WinScore, kWinScore);
}

}  // namespace
}  // namespace skid
