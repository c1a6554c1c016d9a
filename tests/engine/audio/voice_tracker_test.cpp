// What the tracker hands the mixer follows AudioSource's own clock frame by frame.
#include "engine/audio/voice_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/world_fixture.h"

namespace skid {
namespace {

// Bounds the loops that wait for a sound to end, so a source that never stops fails the test
// rather than hanging it.
constexpr int kStepLimit = 1000;

// Uses the clip's default sample rate, so the number of samples always fits the length given.
std::shared_ptr<AudioClip> clipOf(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->lengthSeconds = seconds;
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.5f);
    return clip;
}

// Drives the world and the tracker in step: each frame() runs one frame of the world and then
// collects once. The tracker lives as long as the test, because a stretch begins where the one
// before it ended.
class VoiceTrackerTest : public testing::WorldTest {
protected:
    AudioSource* source(float clipSeconds) {
        auto* s = GameObject::create("speaker")->addComponent<AudioSource>();
        s->clip = clipOf(clipSeconds);
        return s;
    }
    std::vector<MixVoice> frame() {
        frames(1);
        return tracker.collect(world());
    }
    VoiceTracker tracker;
};

TEST_F(VoiceTrackerTest, HeardStretchesJoinUpAndEndWhenTheSourceStopsPlaying) {
    AudioSource* s = source(0.25f);
    s->play();
    double heardUpTo = 0.0;
    int n = 0;
    // isPlaying is asked before the frame runs, so the last pass is the frame in which the clip
    // ends. That frame must still give one voice.
    for (; n < kStepLimit && s->isPlaying(); ++n) {
        const auto voices = frame();
        ASSERT_EQ(voices.size(), 1u) << "frame " << n;
        EXPECT_DOUBLE_EQ(voices[0].fromSeconds, heardUpTo) << "no gap, no overlap";
        EXPECT_NEAR(voices[0].toSeconds - voices[0].fromSeconds, kFrame, 1e-5);
        heardUpTo = voices[0].toSeconds;
        // The source's own clock is compared only while it plays; the final frame is checked
        // against the clip length below.
        if (s->isPlaying()) {
            EXPECT_FLOAT_EQ(static_cast<float>(heardUpTo), s->time());
        }
    }
    ASSERT_LT(n, kStepLimit);
    EXPECT_GE(heardUpTo, 0.25) << "the frame the clip ended in still sounds to its end";
    EXPECT_TRUE(frame().empty()) << "not playing, not heard";
}

TEST_F(VoiceTrackerTest, VolumeMuteAndPausesDecideWhatIsHeard) {
    // What is switched on a sounding source, and what the next frame must give. The gain is
    // compared only when a voice is heard.
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> set;
        bool heard;
        float gain;
    };
    const Case cases[] = {
        {"volume × master", [](AudioSource& s) { s.volume = 0.5f; AudioListener::setVolume(0.5f); }, true, 0.25f},
        {"muted", [](AudioSource& s) { s.mute = true; }, false, 0.0f},
        {"paused source", [](AudioSource& s) { s.pause(); }, false, 0.0f},
        {"listener paused", [](AudioSource&) { AudioListener::setPaused(true); }, false, 0.0f},
        {"listener paused, source ignores it",
         [](AudioSource& s) {
             s.ignoreListenerPause = true;
             AudioListener::setPaused(true);
         },
         true, 1.0f},
        {"object switched off", [](AudioSource& s) { s.gameObject().setActive(false); }, false, 0.0f},
        {"stopped", [](AudioSource& s) { s.stop(); }, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_.reset();  // the new world must not nest inside the old one
        // Later cases need the listener back at its defaults: the first one sets the master volume
        // to 0.5, yet the fifth expects a gain of 1.
        world_ = std::make_unique<World>();
        // The positions kept for the old world's sources must not carry over to the new ones.
        tracker = VoiceTracker();
        AudioSource* s = source(10.0f);
        s->loop = true;
        s->play();
        // One frame sounds first, so the switch meets a source that is already being heard.
        frame();
        c.set(*s);
        const auto voices = frame();
        ASSERT_EQ(voices.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_FLOAT_EQ(voices[0].gain, c.gain);
        }
    }
}

TEST_F(VoiceTrackerTest, PauseResumesWhereItStoppedAndPlayRestartsFromTheTop) {
    AudioSource* s = source(10.0f);
    s->play();
    frame();
    frame();
    // The position after two frames. The two paused frames must not move it, so the sound goes on
    // from exactly here.
    const double at = s->time();
    s->pause();
    frame();
    frame();
    s->unPause();
    auto voices = frame();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_DOUBLE_EQ(voices[0].fromSeconds, at);

    // The source is still playing at this point, so play() itself must send it back to 0.
    s->play();
    voices = frame();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].fromSeconds, 0.0) << "a restart is not the old sound going on";
}

TEST_F(VoiceTrackerTest, PitchStretchesTheFrameAndLoopsWrapPastTheirLength) {
    AudioSource* s = source(0.1f);
    s->loop = true;
    s->pitch = 2.0f;
    s->play();
    bool wrapped = false;
    // At pitch 2 a frame takes 1/30 s of clip, so 20 frames run through the 0.1 s clip more than
    // six times.
    for (int i = 0; i < 20; ++i) {
        const auto voices = frame();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].toSeconds - voices[0].fromSeconds, 2.0f * kFrame, 1e-5);
        // A stretch across the loop point keeps its full length and ends past 0.1; wrapping it is
        // left to the mixer.
        if (voices[0].toSeconds > 0.1) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(VoiceTrackerTest, OneShotsSoundOnTopUntilTheirOwnEnd) {
    AudioSource* s = source(10.0f);
    s->volume = 0.5f;
    s->loop = true;
    s->play();
    frame();
    const auto blip = clipOf(0.05f);
    s->playOneShot(blip, 0.5f);
    // The same clip is started twice and must give two voices, not one restarted.
    s->playOneShot(blip, 1.0f);

    auto voices = frame();
    ASSERT_EQ(voices.size(), 3u) << "the loop and two separate one-shots";
    EXPECT_EQ(voices[1].fromSeconds, 0.0);
    // One-shots follow the source's own clip in the order they were started. Their gain is the
    // source volume times their own: 0.5 × 0.5 = 0.25, then 0.5 × 1.0 = 0.5.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.5f);

    double heardUpTo = voices[1].toSeconds;
    // The count is asked before each frame, so the frame in which the one-shots end still has to
    // give all three voices.
    for (int i = 0; i < kStepLimit && s->activeOneShots() > 0; ++i) {
        voices = frame();
        ASSERT_EQ(voices.size(), 3u);
        EXPECT_DOUBLE_EQ(voices[1].fromSeconds, heardUpTo);
        heardUpTo = voices[1].toSeconds;
    }
    EXPECT_GE(heardUpTo, 0.05) << "the last frame runs to the clip's end";
    EXPECT_EQ(frame().size(), 1u) << "only the loop is left";
}

TEST_F(VoiceTrackerTest, ClipsLeftForLaterAreMadeOnceWhenFirstHeard) {
    int made = 0;
    auto later = [&made](float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->lengthSeconds = seconds;
        // The function is stored in the clip itself, so it captures a plain pointer. A shared one
        // would make the clip keep itself alive forever.
        clip->compose = [&made, clip = clip.get()] {
            ++made;
            return std::vector<float>(static_cast<std::size_t>(clip->lengthSeconds * clip->sampleRate), 0.5f);
        };
        return clip;
    };
    AudioSource* s = source(1.0f);
    s->clip = later(1.0f);
    s->loop = true;
    const auto shot = later(0.5f);
    frame();
    EXPECT_EQ(made, 0) << "not playing, not made";
    s->play();
    s->playOneShot(shot);
    const auto voices = frame();
    ASSERT_EQ(voices.size(), 2u);
    // The voice already carries the finished samples: 44100 for one second and 22050 for half of
    // one.
    EXPECT_EQ(voices[0].clip->samples.size(), 44100u);
    EXPECT_EQ(voices[1].clip->samples.size(), 22050u);
    // Both clips are heard again here, and the count must stay at two.
    frame();
    EXPECT_EQ(made, 2) << "each made once";
}

}  // namespace
}  // namespace skid
