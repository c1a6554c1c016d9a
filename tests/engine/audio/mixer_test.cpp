// The mixer alone: stretches of clips in, one limited buffer out.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace skid {
namespace {

// 100 samples a second, sample i is 0.001 × i: a read-out of the clip time, well below the knee.
std::shared_ptr<AudioClip> rampClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = 100;
    clip->lengthSeconds = 1.0f;
    for (int i = 0; i < 100; ++i) clip->samples.push_back(0.001f * static_cast<float>(i));
    return clip;
}

std::shared_ptr<AudioClip> constantClip(float level, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->lengthSeconds = seconds;
    clip->samples.assign(static_cast<std::size_t>(seconds * 100), level);
    return clip;
}

struct MixCase {
    const char* name;
    double from, to;
    bool loop;
    float gain;
    int length;
    std::function<float(int)> expected;  // output sample k
};

TEST(MixerTest, StretchesOfOneClipPlayAtTheirRateVolumeAndEnd) {
    const MixCase cases[] = {
        {"plain", 0.0, 0.5, false, 1.0f, 50, [](int k) { return 0.001f * k; }},
        {"volume", 0.0, 0.5, false, 0.25f, 50, [](int k) { return 0.00025f * k; }},
        {"double pitch", 0.0, 1.0, false, 1.0f, 50, [](int k) { return 0.002f * k; }},
        {"half pitch, interpolated", 0.2, 0.45, false, 1.0f, 50, [](int k) { return 0.02f + 0.0005f * k; }},
        {"loop wraps to the start", 0.9, 1.1, true, 1.0f, 20,
         [](int k) { return k < 10 ? 0.09f + 0.001f * k : 0.001f * (k - 10); }},
        {"end mid-buffer, then silence", 0.9, 1.1, false, 1.0f, 20, [](int k) { return k < 10 ? 0.09f + 0.001f * k : 0.0f; }},
        {"paused: no stretch, no sound", 0.4, 0.4, false, 1.0f, 10, [](int) { return 0.0f; }},
    };
    const auto clip = rampClip();
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MixVoice voice{clip, c.from, c.to, c.loop, c.gain};
        std::vector<float> out(static_cast<std::size_t>(c.length), -1.0f);
        mixVoices({&voice, 1}, out);
        for (int k = 0; k < c.length; ++k) ASSERT_NEAR(out[static_cast<std::size_t>(k)], c.expected(k), 1e-6f) << "sample " << k;
    }
}

TEST(MixerTest, VoicesAddAndAClipWithOnlyALengthIsSilent) {
    auto lengthOnly = std::make_shared<AudioClip>();
    lengthOnly->lengthSeconds = 90.0f;
    const std::vector<MixVoice> voices = {
        {constantClip(0.2f, 1.0f), 0.0, 0.1, false, 1.0f},
        {constantClip(0.3f, 1.0f), 0.0, 0.1, false, 0.5f},
        {lengthOnly, 0.0, 0.1, true, 1.0f},
    };
    std::vector<float> out(10);
    mixVoices(voices, out);
    for (float s : out) EXPECT_NEAR(s, 0.35f, 1e-6f);
}

TEST(MixerTest, LoudMixesSaturateBelowFullScaleInsteadOfClipping) {
    // A landing: crash, skid and engine at full scale together, both ways.
    for (float level : {1.0f, -1.0f}) {
        const auto loud = constantClip(level, 1.0f);
        const std::vector<MixVoice> voices(3, MixVoice{loud, 0.0, 0.1, false, 1.0f});
        std::vector<float> out(10);
        mixVoices(voices, out);
        for (float s : out) {
            EXPECT_LT(std::fabs(s), 1.0f) << "never full scale";
            EXPECT_GT(std::fabs(s), 0.95f) << "still loud";
            EXPECT_FLOAT_EQ(s, softLimit(3.0f * level));
        }
    }
}

TEST(MixerTest, LimiterIsUntouchedBelowTheKneeAndSmoothAndBoundedAbove) {
    EXPECT_EQ(softLimit(0.5f), 0.5f);
    EXPECT_EQ(softLimit(-kLimiterKnee), -kLimiterKnee);
    float previous = 0.0f;
    for (float x = 0.0f; x < 40.0f; x += 0.001f) {
        const float y = softLimit(x);
        ASSERT_LE(y, kLimiterCeiling) << x;
        ASSERT_GE(y, previous) << "rises with the input at " << x;
        ASSERT_LE(y - previous, 0.0011f) << "no jump at " << x;
        ASSERT_EQ(softLimit(-x), -y) << "symmetric at " << x;
        previous = y;
    }
    EXPECT_LT(softLimit(1e30f), 1.0f);
}

}  // namespace
}  // namespace skid
