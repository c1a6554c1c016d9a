// The first-visit tutorial on its set (drive, freeze mid-jump, flip, fade, hand over to the
// game), the choice that skips it later, and the slow-motion pulse of preview scenes.
#include <string>

#include "content/audio/sounds.h"
#include "content/world/tutorial_set.h"
#include "game/driving/driving_fixture.h"
#include "game/race/stoptime.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "game/stunts/preview_one.h"
#include "game/stunts/stunt_preview.h"
#include "game/stunts/time_preview.h"
#include "platform/time.h"

namespace skid {
namespace {

using testing::DrivingTest;

// Checks a scripted first-visit tutorial and a repeating slow-motion pulse by stepping a small
// world frame by frame and reading the state of its components. buildMap makes the ground and the
// tutorial set out of values, so a test changes values first; the handles it keeps turn empty once
// the set is destroyed. The long test follows one run in order: wait, drive, freeze in the jump,
// flip, end trigger, fade, game. Shorter ones cover the skip choice, a second pass through the
// freeze trigger, and the pulse's timing, limits and recovery.
class TutorialTest : public DrivingTest {
protected:
    void buildMap() {
        content::registerSoundEffects();
        world().build([&] {
            // Ground under the set only: the tutorial needs nothing else of the map.
            slab("Ground", values.startPosition + Vec3(0, -0.5f, 60), {60, 1, 160});
            game = GameObject::create("Game");
            // MoveOn is a child of the game object, so a lookup by name finds it only while its
            // parent is active; the tests use that to tell that the game has woken.
            GameObject::create("MoveOn")->transform().setParent(&game->transform());
            set = content::buildTutorialSet(*game, values);
        });
        preview = set.preview;
        stunt = set.stunt;
    }
    // Goes through the stunt handle, so call it only while the tutorial set exists.
    Rigidbody& car() const { return *stunt->rigid; }
    ColorCorrectionEffect& effect() const { return *stunt->stopTime->color; }

    content::TutorialSetValues values;
    content::TutorialSet set;
    GameObject* game = nullptr;
    Handle<GameObject> preview;
    Handle<StuntPreview> stunt;
};

class TutorialChoiceTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialChoiceTest, OnlyTheFirstVisitPlaysTheTutorial) {
    const bool finished = GetParam();
    // The flag has to be stored before buildMap, because the choice between tutorial and game is
    // checked right after the build, with no frame run in between.
    if (finished) keys::finishTutorial().set();
    buildMap();
    EXPECT_EQ(game->activeSelf(), finished);
    EXPECT_EQ(preview->activeSelf(), !finished);
    EXPECT_EQ(GameObject::find("MoveOn") != nullptr, finished) << "the game's objects wake only with it";
}

INSTANTIATE_TEST_SUITE_P(Visits, TutorialChoiceTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Later" : "First"); });

TEST_F(TutorialTest, DrivesFreezesInTheAirFlipsAndHandsOverToTheGame) {
    values.firstWaitSeconds = 1.0f;
    values.freezeSeconds = 2.0f;
    buildMap();

    seconds(0.9f);
    EXPECT_EQ(stunt->car->gasInput, 0.0f) << "waiting";
    seconds(0.2f);
    EXPECT_TRUE(stunt->firstMoving);
    EXPECT_EQ(stunt->car->gasInput, 1.0f);

    ASSERT_GT(framesUntil([&] { return stunt->inJump; }, 60 * 15), 0) << "never reached the freeze trigger";
    const Vec3 hang = car().position();
    EXPECT_GT(stunt->velocity.magnitude(), 10.0f) << "the saved motion is the jump's";
    EXPECT_FALSE(stunt->firstMoving);
    EXPECT_TRUE(car().isKinematic());
    EXPECT_TRUE(stunt->car->groundedAll) << "frozen in the air, not on the ramp";
    EXPECT_TRUE(effect().enabled());
    EXPECT_FLOAT_EQ(effect().saturation, 0.4f);
    EXPECT_TRUE(stunt->swipeDown->activeSelf());
    EXPECT_FALSE(stunt->swipeGas->activeSelf());
    EXPECT_FALSE(stunt->cam->enabled());

    // Two seconds of freezeSeconds at 60 frames a second give the 120 frames expected below, with
    // two frames of slack.
    const int frozen = framesUntil([&] { return !stunt->swipinng; }, 60 * 5);
    EXPECT_NEAR(frozen, 120, 2) << "the freeze lasts waitSwipe";
    EXPECT_LT(Vec3::distance(car().position(), hang), 1e-3f) << "the car hung where it froze";
    EXPECT_FALSE(car().isKinematic());
    EXPECT_LT(Vec3::distance(car().velocity(), stunt->velocity), 1e-3f) << "its motion comes back";
    EXPECT_FALSE(effect().enabled());
    EXPECT_EQ(effect().saturation, 1.0f);
    EXPECT_FALSE(stunt->swipeDown->activeSelf());
    EXPECT_TRUE(stunt->cam->enabled());
    EXPECT_EQ(stunt->sfx->source->activeOneShots(), 1) << "the flip sound";
    frames(3);
    // A positive turn about the camera's right axis dips the nose, so the spin is measured about
    // the opposite axis, where a back flip counts as positive.
    EXPECT_GT(Vec3::dot(car().angularVelocity(), -stunt->camTransform->right()), 3.0f) << "a back flip";

    ASSERT_GT(framesUntil([&] { return stunt->ends; }, 60 * 5), 0) << "never reached the end trigger";
    EXPECT_FALSE(game->activeSelf());
    // 0.8 s of fade, the image a frame behind the alpha, then the game.
    int fadeFrames = 0;
    float lastAlpha = 0.0f;
    // The handle empties when the set is destroyed after the fade, which ends the loop; 120 frames
    // is the cap if that never happens. The alpha is read before each frame because the image may
    // be gone after it. The fade's 0.8 s is 48 frames, and the one frame of lag makes 49.
    while (stunt && fadeFrames < 120) {
        EXPECT_GE(stunt->black->color.a, lastAlpha);
        lastAlpha = stunt->black->color.a;
        frames(1);
        ++fadeFrames;
    }
    EXPECT_NEAR(fadeFrames, 49, 2);
    EXPECT_GT(lastAlpha, 0.9f);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(GameObject::find("MoveOn"));
    EXPECT_FALSE(preview) << "the tutorial set is gone";
    EXPECT_FALSE(GameObject::find("TutorialCamera"));
    EXPECT_TRUE(keys::finishTutorial().isSet());
    EXPECT_EQ(prefs().getInt("finishTutorial", 0), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the clock runs on without testCheck";

    // With the flag erased, half a second more of frames would show anything that still keeps
    // writing it.
    keys::finishTutorial().erase();
    frames(30);
    EXPECT_FALSE(keys::finishTutorial().isSet()) << "written once";
}

TEST_F(TutorialTest, ASecondPassThroughTheFreezeTriggerDoesNotFreezeAgain) {
    Rigidbody* body = nullptr;
    Handle<StuntPreview> tutorial;
    world().build([&] {
        slab("JumpStop", {0, 5, 10}, {10, 4, 1}, true)->addComponent<jumpchecker>()->stunt = tutorial =
            GameObject::create("Tutorial")->addComponent<StuntPreview>();
        body = carBody("car", {0, 5, 0});
        body->setUseGravity(false);
        tutorial->rigid = body;
        // A wait far longer than the test keeps the tutorial's own drive from starting.
        tutorial->FirstWait = 100.0f;
        tutorial->waitSwipe = 0.2f;
    });
    frames(1);
    body->setVelocity({0, 0, 10});
    ASSERT_GT(framesUntil([&] { return tutorial->inJump; }, 120), 0);
    ASSERT_GT(framesUntil([&] { return !tutorial->swipinng; }, 120), 0);
    ASSERT_FALSE(body->isKinematic());

    frames(30);
    // Back to the start with the velocity kept: passing z = 14 at 10 units a second takes about 84
    // frames, inside the limit of 120.
    body->transform().setPosition({0, 5, 0});
    const int passed = framesUntil([&] { return body->position().z > 14.0f; }, 120);
    ASSERT_GT(passed, 0);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(tutorial->swipinng);
    EXPECT_NEAR(body->velocity().z, 10.0f, 0.1f);
}

class TimePreviewTest : public DrivingTest {
protected:
    TimePREVIEW* build(float addSpeed) {
        TimePREVIEW* pulse = nullptr;
        world().build([&] {
            GameObject* camera = GameObject::create("PreviewCamera");
            effect = camera->addComponent<ColorCorrectionEffect>();
            pulse = camera->addComponent<TimePREVIEW>();
            pulse->colorCorrect = effect;
            pulse->addSpeed = addSpeed;
        });
        return pulse;
    }
    ColorCorrectionEffect* effect = nullptr;
};

TEST_F(TimePreviewTest, PulsesTwoSecondsInForHalfASecondThenEveryFiveSeconds) {
    TimePREVIEW* pulse = build(4.0f);
    std::vector<double> starts, ends;
    float lowestScale = 1.0f, lowestSaturation = 1.0f;
    bool was = false;
    // Game time runs slower than the frames during a pulse, so the cap is a generous 2400 frames;
    // the loop normally ends at the second start.
    for (int i = 0; i < 60 * 40 && starts.size() < 2; ++i) {
        frames(1);
        // Only a change of stopNow is recorded, so starts and ends hold the edges of the pulses in
        // game time.
        if (pulse->stopNow != was) (pulse->stopNow ? starts : ends).push_back(Time::time());
        was = pulse->stopNow;
        lowestScale = std::min(lowestScale, Time::timeScale());
        lowestSaturation = std::min(lowestSaturation, effect->saturation);
        EXPECT_GE(Time::timeScale(), TimePREVIEW::kSlowestTimeScale);
        EXPECT_LE(Time::timeScale(), 1.0f);
    }
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 1u);
    // Game seconds, to within a frame at the slowest scale.
    EXPECT_NEAR(starts[0], 2.0, 0.02);
    EXPECT_NEAR(ends[0] - starts[0], 0.5, 0.02);
    EXPECT_NEAR(starts[1] - ends[0], 5.0, 0.02);
    EXPECT_LT(lowestScale, 0.2f);
    EXPECT_EQ(lowestSaturation, 0.0f);
    frames(1);
    EXPECT_LT(Time::timeScale(), 1.0f) << "the second pulse slows the clock again";
}

TEST_F(TimePreviewTest, BetweenPulsesTimeAndColourComeBackFully) {
    TimePREVIEW* pulse = build(4.0f);
    ASSERT_GT(framesUntil([&] { return pulse->stopNow; }, 60 * 5), 0);
    ASSERT_GT(framesUntil([&] { return !pulse->stopNow; }, 60 * 10), 0);
    // Two seconds fall inside the five-second gap between pulses. The exact comparisons below need
    // the recovery to land on 1, not just near it.
    seconds(2.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(effect->saturation, 1.0f);
}

TEST_F(TimePreviewTest, ALongFrameDoesNotStopTheClockForGood) {
    TimePREVIEW* pulse = build(5.0f);
    ASSERT_GT(framesUntil([&] { return pulse->stopNow; }, 60 * 5), 0);
    // The pulse is timed in game seconds, so a time scale of zero would also stop the timer that
    // ends it. The floor has to hold even when one huge frame changes the scale.
    world().step(0.4f);  // a stall: a third of a second of game time in one frame
    EXPECT_EQ(Time::timeScale(), TimePREVIEW::kSlowestTimeScale);
    EXPECT_GT(framesUntil([&] { return !pulse->stopNow; }, 60 * 10), 0) << "the pulse still ends";
}

}  // namespace
}  // namespace skid
