// The pause and result screens' ways out of a map: restart, garage and menu, the next level and
// the delayed steps.
#include "game/driving/restart.h"
#include "pause_fixture.h"
#include "platform/ads.h"
#include "platform/time.h"

namespace skid {
namespace {

// Takes the pause menu through its exits from a map and checks what each leaves behind: play
// speed, volumes, screens and the scene that follows. Effects on the menu and its screens are read
// straight after the call, and the new scene after a frame. That order matters because loading a
// map runs buildMap(), which replaces the fixture's pointers, while the menu scene builds nothing
// and leaves them pointing at the old map's objects.
class PauseFlowTest : public testing::MapFlowTest {
protected:
    /// Enters `map` and pauses there, so the volumes are muted and time stands.
    void pausedIn(int map) {
        enterMap(map);
        // The volumes must be set before pause(), which saves and mutes them; 0.8 and 0.4 differ
        // so that a mix-up of the two would show.
        Config::volume = 0.8f;
        Config::musicVolume = 0.4f;
        menu->pause();
        // These screens are raised by hand so that the exit has more to clear than the pause
        // screen.
        complete->setActive(true);
        water->setActive(true);
    }
    void expectPlayResumedAndScreensCleared() const {
        EXPECT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
        EXPECT_EQ(Config::volume, 0.8f);
        EXPECT_EQ(Config::musicVolume, 0.4f);
        EXPECT_EQ(screensUp(), "");
    }
};

TEST_F(PauseFlowTest, RestartLoadsTheOldMapOrElseTheFirstWhateverMapWasPlayed) {
    struct Case {
        bool oldMap;
        int playing;
        int loaded;
    };
    // Config::isOld alone picks the target: map 2 without it and map 5 with it, whichever map is
    // being played.
    for (const Case c : {Case{false, 3, 2}, Case{false, 7, 2}, Case{true, 3, 5}, Case{true, 5, 5}}) {
        SCOPED_TRACE(std::to_string(c.playing) + (c.oldMap ? " old map" : ""));
        Config::isOld = c.oldMap;
        pausedIn(c.playing);
        // Entering map 5 has already counted as a load in the last case, so only the difference
        // shows that Restart() loaded it again.
        const int loadsBefore = loads[static_cast<std::size_t>(c.loaded)];
        menu->Restart();
        EXPECT_TRUE(stoptime::globalWork);
        // One click comes from pause() and one from Restart().
        EXPECT_EQ(clickSource->activeOneShots(), 2);
        expectPlayResumedAndScreensCleared();
        frames(1);
        EXPECT_EQ(scene(), c.loaded);
        EXPECT_EQ(loads[static_cast<std::size_t>(c.loaded)], loadsBefore + 1);
    }
}

TEST_F(PauseFlowTest, GarageAndMenuLeaveForTheMenuSceneNetworkedRunsOneFrameLater) {
    struct Case {
        const char* name;
        bool garage;  // Garage(), else Menu()
        bool networked;
    };
    for (const Case c : {Case{"garage", true, false}, Case{"menu", false, false}, Case{"networked garage", true, true},
                         Case{"networked menu", false, true}}) {
        SCOPED_TRACE(c.name);
        Config::multiplayer = c.networked;
        // The flag starts as the opposite of the expected result, so the exit has to write it.
        Config::isGarage = !c.garage;
        pausedIn(3);
        const int adverts = Ads::interstitialRequests();
        if (c.garage)
            menu->Garage();
        else
            menu->Menu();
        EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
        EXPECT_EQ(Config::isGarage, c.garage);
        EXPECT_TRUE(AudioListener::paused());
        expectPlayResumedAndScreensCleared();
        // A networked run only arms the delayed step here, and a later frame of the menu carries
        // it out; a local run leaves it unarmed.
        EXPECT_EQ(menu->goLoad, c.networked);
        frames(1);
        EXPECT_EQ(scene(), pauseMenu::kMenuScene);
    }
}

TEST_F(PauseFlowTest, MenuInitLeavesThroughTheDelayedStepWithoutTheGarage) {
    enterMap(2);
    Config::isGarage = true;
    complete->setActive(true);
    const int adverts = Ads::interstitialRequests();
    menu->MenuINIT();
    EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
    EXPECT_FALSE(Config::isGarage);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_EQ(Time::timeScale(), pauseMenu::kPlayTimeScale);
    EXPECT_EQ(screensUp(), "");
    EXPECT_TRUE(menu->goLoad);
    // The call arms the step without changing the scene, so the map is still active until the next
    // frame.
    EXPECT_EQ(scene(), 2);
    frames(1);
    EXPECT_EQ(scene(), pauseMenu::kMenuScene);
}

TEST_F(PauseFlowTest, DelayedStepCountsItsGameSecondsDownBeforeLoadingTheMenu) {
    enterMap(2);
    Time::setTimeScale(pauseMenu::kPlayTimeScale);
    menu->waitLoad = 0.5f;
    menu->goLoad = true;
    const double start = Time::time();
    double waited = 0.0;
    const int taken = framesUntil(
        [&] {
            // Sampled only while the map is active, so the value ends at the last check before the
            // change. The upper bound allows three scaled frames for that and for the load.
            if (scene() == 2) waited = Time::time() - start;
            return scene() == pauseMenu::kMenuScene;
        },
        120);
    ASSERT_GT(taken, 0);
    EXPECT_GE(waited, 0.5 - 1e-4);
    EXPECT_LT(waited, 0.5 + 3 * kFrame * pauseMenu::kPlayTimeScale);
}

TEST_F(PauseFlowTest, NextLevelWalksTheMapsUpToEightThenBackToTwoAndAdvancesTheMode) {
    struct Step {
        int scene;
        int mapMode;
        HandlingProfile profile;
    };
    // A mode of 5 lies outside the cycle and goes to 0 at the first step; after that the modes run
    // 1, 2, 0, 1, with the drift profile for mode 1 alone.
    Config::mapMode = 5;
    enterMap(5);
    int mapNumber = Config::mapNumber;
    for (const Step s : {Step{6, 0, HandlingProfile::Racing}, Step{7, 1, HandlingProfile::Drift},
                         Step{8, 2, HandlingProfile::Racing}, Step{2, 0, HandlingProfile::Racing},
                         Step{3, 1, HandlingProfile::Drift}}) {
        SCOPED_TRACE(s.scene);
        Config::isGarage = true;
        // Each load has built a new map, so this is the current map's screen and not the one
        // raised in the step before.
        complete->setActive(true);
        const int adverts = Ads::interstitialRequests();
        menu->nextLevel();
        EXPECT_EQ(screensUp(), "LoadingUI");
        EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
        EXPECT_FALSE(Config::isGarage);
        // The map number keeps rising by one, even where the scene wraps from 8 to 2.
        EXPECT_EQ(Config::mapNumber, ++mapNumber);
        EXPECT_EQ(Config::mapMode, s.mapMode);
        EXPECT_EQ(VehicleSettings::instance().profile, s.profile);
        frames(1);
        EXPECT_EQ(scene(), s.scene);
    }
}

TEST_F(PauseFlowTest, FinishHidesTheControlsAndShowsTheRaceCompleteScreenAfterItsDelay) {
    enterMap(2);
    Time::setTimeScale(pauseMenu::kPlayTimeScale);
    menu->PlayerFinishedRace();
    EXPECT_TRUE(menu->finishedRace);
    EXPECT_FALSE(controls->activeSelf());
    const double start = Time::time();
    double waited = 0.0;
    ASSERT_GT(framesUntil(
                  [&] {
                      // Holds the last time at which the screen was still hidden, measured in game
                      // seconds from the finish.
                      if (!complete->activeSelf()) waited = Time::time() - start;
                      return complete->activeSelf();
                  },
                  200),
              0);
    EXPECT_GE(waited, pauseMenu::kFinishScreenDelaySeconds - 1e-4);
    EXPECT_LT(waited, pauseMenu::kFinishScreenDelaySeconds + 3 * kFrame * pauseMenu::kPlayTimeScale);
    EXPECT_FALSE(menu->goWaitFinish);
}

TEST_F(PauseFlowTest, PausingStopsTheFinishDelay) {
    enterMap(2);
    menu->PlayerFinishedRace();
    menu->pause();
    // The delay counts game seconds and the pause sets the time scale to 0, so these three seconds
    // take nothing off it.
    seconds(3.0f);
    EXPECT_FALSE(complete->activeSelf());
    menu->resume();
    // The whole delay in frames at play speed, rounded down; the three extra frames below make up
    // for the rounding and the frame in which the screen appears.
    const int delayFrames = static_cast<int>(pauseMenu::kFinishScreenDelaySeconds / (kFrame * pauseMenu::kPlayTimeScale));
    EXPECT_GT(framesUntil([&] { return complete->activeSelf(); }, delayFrames + 3), 0)
        << "the delay runs on after the resume";
}

TEST_F(PauseFlowTest, RestartButtonReloadsTheMapBeingPlayed) {
    enterMap(6);
    auto* button = GameObject::create("RestartButton")->addComponent<restart>();
    button->RestartLevel();
    frames(1);
    EXPECT_EQ(scene(), 6);
    // One load from entering the map and one from the restart.
    EXPECT_EQ(loads[6], 2);
}

}  // namespace
}  // namespace skid
