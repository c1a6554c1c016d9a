// Slow motion and the waiting screen's progress bar.
#include <algorithm>

#include "driving_fixture.h"
#include "game/race/rewind_events.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace skid {
namespace {

// Stands in for the map's rewind, to see what slow motion asks of it.
class RewindSpy : public Behaviour, public RewindEvents {
public:
    // Counts the calls, so a test can tell a single request from one repeated every frame.
    void dropHistory() override { ++drops; }
    int drops = 0;
};

// Shared set-up for slow motion: a camera with a colour effect, and one spy in place of the
// rewind. The effect pointer follows the camera added last.
class SlowMotionTest : public testing::DrivingTest {
protected:
    stoptime* addSlowMotion() {
        stoptime* slow = nullptr;
        world().build([&] {
            // Created only on the first call, so adding a second slow motion still leaves a single
            // rewind in the scene.
            if (!rewind) rewind = GameObject::create("RewindManager")->addComponent<RewindSpy>();
            GameObject* cam = GameObject::create("camera");
            effect = cam->addComponent<ColorCorrectionEffect>();
            effect->setEnabled(false);
            slow = cam->addComponent<stoptime>();
            slow->color = effect;
        });
        return slow;
    }
    ColorCorrectionEffect* effect = nullptr;
    RewindSpy* rewind = nullptr;
};

TEST_F(SlowMotionTest, HoldingRampsTimeByFourScaledFramesToExactlyPointThreeAndReleasingBackToOne) {
    stoptime* slow = addSlowMotion();
    frames(1);
    ASSERT_EQ(Time::timeScale(), 1.0f);

    // One pass per direction: each frame steps by 4 x the scaled frame time until the limit is
    // reached or passed, then the next frame holds it exactly.
    struct Ramp {
        bool hold;
        float limit;
    };
    // Holding comes first, because the way back to 1 can only be seen from a slowed start. Both
    // passes use the same component.
    for (const Ramp ramp : {Ramp{true, stoptime::kSlowTimeScale}, Ramp{false, 1.0f}}) {
        SCOPED_TRACE(ramp.hold ? "holding" : "released");
        ramp.hold ? slow->EnterStop() : slow->ExitStop();
        int heldFrames = 0;
        // Two seconds: the saturation, stepped at the same rate over a longer way, gets there too.
        for (int i = 0; i < 120; ++i) {
            // Both values are taken before the frame, because the frame's length depends on the
            // time scale that was in force when it began.
            const float before = slow->time;
            const float scaleBefore = Time::timeScale();
            frames(1);
            const float dt = world().clock().deltaTime;
            // The ramp therefore slows itself down. With 60 frames a second the first step is
            // 4/60, from 1 to about 0.933, and the next is only about 0.062.
            EXPECT_FLOAT_EQ(dt, kFrame * scaleBefore);
            // The step that reaches or passes the limit still counts as a step, so slow->time may
            // briefly lie beyond it and is exact only from the following frame on.
            const bool stepping = ramp.hold ? before > ramp.limit : before < ramp.limit;
            if (stepping) {
                EXPECT_FLOAT_EQ(slow->time, before + (ramp.hold ? -4.0f : 4.0f) * dt);
            } else {
                EXPECT_EQ(slow->time, ramp.limit);
                ++heldFrames;
            }
            EXPECT_EQ(Time::timeScale(), slow->time);
            EXPECT_EQ(effect->saturation, slow->saturation);
        }
        // Makes sure the limit was really held for a while and the exact comparison above was not
        // skipped throughout.
        ASSERT_GE(heldFrames, 3);
        // Saturation has to be exact at both ends too, and the effect is switched off again once
        // the colours are back.
        EXPECT_EQ(slow->saturation, ramp.hold ? 0.0f : 1.0f);
        EXPECT_EQ(effect->enabled(), ramp.hold);
    }
}

TEST_F(SlowMotionTest, AtRestThePlaySpeedStandsAndSlowMotionRecoversToIt) {
    stoptime* slow = nullptr;
    world().build([&] {
        // No colour effect is attached here, so the ramp has to work without one.
        slow = GameObject::create("slow")->addComponent<stoptime>();
        slow->playTimeScale = 1.25f;
    });
    // The clock is set by the test to the same value as playTimeScale; the component at rest does
    // not do this.
    Time::setTimeScale(1.25f);
    frames(5);
    EXPECT_EQ(Time::timeScale(), 1.25f) << "untouched while nothing is slowed";
    Time::setTimeScale(0.0f);  // paused: not this component's business either
    frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The test ends the pause itself, since a component at rest would leave the scale at zero.
    Time::setTimeScale(1.25f);
    slow->EnterStop();
    for (int i = 0; i < 120; ++i) frames(1);
    EXPECT_EQ(Time::timeScale(), stoptime::kSlowTimeScale);
    slow->ExitStop();
    // The way back gets more frames, because it starts with short scaled frames and has further to
    // go, up to 1.25.
    for (int i = 0; i < 240; ++i) frames(1);
    EXPECT_EQ(slow->time, 1.25f);
    EXPECT_EQ(Time::timeScale(), 1.25f) << "back to the play speed, not to 1";
}

TEST_F(SlowMotionTest, ReturnStopEndsSlowMotionNextFrameAndAsksForAFreshRecording) {
    stoptime* slow = addSlowMotion();
    slow->EnterStop();
    seconds(1);
    ASSERT_EQ(slow->time, stoptime::kSlowTimeScale);

    // The flag is static and is taken by the component on its next frame, which also clears it.
    stoptime::returnStop = true;
    frames(1);
    EXPECT_FALSE(slow->isStoping);
    EXPECT_FALSE(stoptime::returnStop);
    EXPECT_EQ(rewind->drops, 1);
    // The ramp back begins in the same frame in which the flag is taken, so the value has already
    // left the slow limit.
    EXPECT_GT(slow->time, stoptime::kSlowTimeScale);
    seconds(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, WithoutGlobalWorkTheTimeScaleIsLeftAloneButTheStopFlagIsStillTaken) {
    stoptime* slow = addSlowMotion();
    frames(1);
    stoptime::globalWork = false;
    // 0.7 is neither the slow nor the normal scale, so any write by the component would show.
    Time::setTimeScale(0.7f);
    slow->EnterStop();
    stoptime::returnStop = true;
    seconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    // The component's own value does not move either, so a later return of globalWork would not
    // start from a half-finished ramp.
    EXPECT_EQ(slow->time, 1.0f);
    EXPECT_FALSE(effect->enabled());
    // After a full second there is still only one request, so the flag was used up once and not
    // acted on in every frame.
    EXPECT_EQ(rewind->drops, 1);
    EXPECT_FALSE(slow->isStoping);
}

TEST_F(SlowMotionTest, RegistersItselfAtCreationAndWhenEnabledAndResetsTheClassFlags) {
    // Both static flags are set to the wrong value on purpose, so that only a reset during
    // creation can make the checks below pass.
    stoptime::globalWork = false;
    stoptime::returnStop = true;
    stoptime* first = addSlowMotion();
    EXPECT_EQ(Config::stopTime.get(), first);
    EXPECT_TRUE(stoptime::globalWork);
    EXPECT_FALSE(stoptime::returnStop);

    stoptime* second = addSlowMotion();
    EXPECT_EQ(Config::stopTime.get(), second);
    // Switching the older one off and on makes it the registered one again: whichever was enabled
    // last wins, not whichever was created last.
    first->setEnabled(false);
    first->setEnabled(true);
    EXPECT_EQ(Config::stopTime.get(), first);
}

class WaitingScreenTest : public testing::DrivingTest {
protected:
    void SetUp() override {
        world().build([&] {
            screenObject = GameObject::create("WaterScreen");
            // Hidden before the component is added, so the first setActive(true) in a test is a
            // real first showing.
            screenObject->setActive(false);
            bar = GameObject::create("bar");
            bar->transform().setParent(&screenObject->transform());
            // The y and z values are unlike the defaults, which lets the tests see that filling
            // moves the bar along x only.
            bar->transform().setLocalPosition({-3, 7, 2});
            bar->transform().setLocalScale({0, 1, 1});
            loading = GameObject::create("loading");
            go = GameObject::create("go");
            go->setActive(false);
            players = GameObject::create("players");
            screen = screenObject->addComponent<valueProgress1>();
            screen->bar = bar;
            // Start and range of the bar's x position: -100 when empty, and -100 + 200 = 100 when
            // full.
            screen->coeficientPos = -100.0f;
            screen->maxo = 200.0f;
            screen->timMax = 5.0f;
            screen->loadingText = loading;
            screen->goButton = go;
            screen->playersObj = players;
        });
    }
    GameObject *screenObject = nullptr, *bar = nullptr, *loading = nullptr, *go = nullptr, *players = nullptr;
    valueProgress1* screen = nullptr;
};

TEST_F(WaitingScreenTest, FillsOverTimMaxThenOffersContinueAndStartsEmptyWhenShownAgain) {
    // The second pass repeats every check, so anything the first showing left behind would make it
    // fail.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first showing" : "shown again");
        screenObject->setActive(true);
        // Checked without running a frame, so the players must be hidden by the act of showing the
        // screen.
        EXPECT_FALSE(players->activeSelf());
        seconds(1.0f);
        // One of five seconds has passed, and 1 / 5 is 0.2.
        EXPECT_NEAR(screen->value, 0.2f, 0.01f);
        // This brings the total to 4.9 s, just short of timMax; the 0.2 s added further down takes
        // it to 5.1 s.
        seconds(3.9f);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_LT(bar->transform().localScale().x, 1.0f);
        seconds(0.2f);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_FALSE(loading->activeSelf());
        EXPECT_TRUE(screen->refueling);
        // The exact full values are read one frame after the button has appeared.
        frames(1);
        EXPECT_EQ(screen->value, 1.0f);
        EXPECT_EQ(bar->transform().localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(bar->transform().localPosition(), Vec3(100, 7, 2));

        // No frame runs before the next checks, so hiding has to reset the value, the timer, the
        // bar and both labels at once.
        screenObject->setActive(false);
        EXPECT_EQ(screen->value, 0.0f);
        EXPECT_EQ(screen->tim, 0.0f);
        EXPECT_FALSE(screen->refueling);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(bar->transform().localScale().x, 0.0f);
        EXPECT_EQ(bar->transform().localPosition().x, -100.0f);
    }
}

TEST_F(WaitingScreenTest, ShowingMutesAndKeepsTheVolumesForLater) {
    for (const bool keepSavedVolume : {false, true}) {
        SCOPED_TRACE(keepSavedVolume ? "effect volume saved earlier" : "saves both volumes");
        Config::volume = 0.8f;
        Config::musicVolume = 0.6f;
        // 0.25 differs from both current volumes, so a saved value that was overwritten can be
        // told from one that was kept.
        Config::saveVolume = 0.25f;
        Config::saveMusic = 0.25f;
        screen->notVolumeDisable = keepSavedVolume;
        screenObject->setActive(true);
        EXPECT_EQ(Config::volume, 0.0f);
        EXPECT_EQ(Config::musicVolume, 0.0f);
        // With notVolumeDisable set, the effect volume saved earlier is kept, while the music
        // volume is saved in both cases.
        EXPECT_EQ(Config::saveVolume, keepSavedVolume ? 0.25f : 0.8f);
        EXPECT_EQ(Config::saveMusic, 0.6f);
        // Hidden again so that the next pass really shows the screen; the volumes are set afresh
        // at the top of the loop.
        screenObject->setActive(false);
    }
}

TEST_F(WaitingScreenTest, ContinueRequestsAnInterstitialAndStartsTheMapOver) {
    int builds = 0;
    // The builder counts its runs, because reloading the same scene leaves the scene index
    // unchanged and could not be seen otherwise.
    world().registerScene(3, "map", [&] { ++builds; });
    world().loadSceneNow(3);
    ASSERT_EQ(builds, 1);
    // Created after the load, so it belongs to the map. None of its fields are set, as GO does not
    // need the bar or the labels.
    auto* inMap = GameObject::create("continue")->addComponent<valueProgress1>();
    // Requests made before this point are remembered, so only the one caused by GO is counted.
    const int adverts = Ads::interstitialRequests();
    inMap->GO();
    frames(1);
    EXPECT_EQ(Ads::interstitialRequests(), adverts + 1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 3);
}

}  // namespace
}  // namespace skid
