// The mixer alone: stretches of clips in, one limited buffer out.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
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
    // Sample i holds 0.001 × i, up to 0.099, so an output of 0.09 means the mixer read the clip at
    // 0.90 s.
    for (int i = 0; i < 100; ++i) clip->samples.push_back(0.001f * static_cast<float>(i));
    return clip;
}

// The sample count is the length times the rate of 100, so 1.0 s gives 100 equal samples and
// length and data agree.
std::shared_ptr<AudioClip> constantClip(float level, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->lengthSeconds = seconds;
    clip->samples.assign(static_cast<std::size_t>(seconds * 100), level);
    return clip;
}

// One stretch of the ramp clip and the output it must give. Pitch has no field: it follows from
// the stretch and the output length. At 100 samples a second, 0 to 1.0 s squeezed into 50 output
// samples steps two clip samples at a time.
struct MixCase {
    const char* name;
    double from, to;
    bool loop;
    float gain;
    int length;
    std::function<float(int)> expected;  // output sample k
};

TEST(MixerTest, StretchesOfOneClipPlayAtTheirRateVolumeAndEnd) {
    // In the half pitch case 0.25 s fills 50 samples, so sample 1 falls midway between clip
    // samples 20 and 21 and must read 0.0205. In the two cases from 0.9 to 1.1 s the clip ends at
    // sample 10, where a loop starts again at 0 and a single play falls silent.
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
        // Filled with -1 so that an output sample the mixer leaves unwritten fails, also where
        // silence is expected.
        std::vector<float> out(static_cast<std::size_t>(c.length), -1.0f);
        // Each case gets its own limiter, because the gain lives on between calls.
        Limiter limiter(100);
        mixVoices({&voice, 1}, out, limiter);
        for (int k = 0; k < c.length; ++k) ASSERT_NEAR(out[static_cast<std::size_t>(k)], c.expected(k), 1e-6f) << "sample " << k;
    }
}

TEST(MixerTest, VoicesAddAndAClipWithOnlyALengthIsSilent) {
    auto lengthOnly = std::make_shared<AudioClip>();
    lengthOnly->lengthSeconds = 90.0f;
    // The levels add up to 0.2 × 1.0 + 0.3 × 0.5 = 0.35. The third voice loops a clip without
    // samples and must add nothing.
    const std::vector<MixVoice> voices = {
        {constantClip(0.2f, 1.0f), 0.0, 0.1, false, 1.0f},
        {constantClip(0.3f, 1.0f), 0.0, 0.1, false, 0.5f},
        {lengthOnly, 0.0, 0.1, true, 1.0f},
    };
    std::vector<float> out(10);
    Limiter limiter(100);
    mixVoices(voices, out, limiter);
    for (float s : out) EXPECT_NEAR(s, 0.35f, 1e-6f);
}

// Ten sine clips at full scale, in phase: a sum with peaks of 10.
std::vector<MixVoice> tenFullScaleSines(int rate, float seconds) {
    auto sine = std::make_shared<AudioClip>();
    sine->sampleRate = rate;
    sine->lengthSeconds = seconds;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        sine->samples.push_back(std::sin(2.0f * kPi * 100.0f * static_cast<float>(i) / static_cast<float>(rate)));
    // The ten voices share one clip and one stretch, so their samples line up exactly and the sum
    // is ten times the sine.
    return std::vector<MixVoice>(10, MixVoice{sine, 0.0, seconds, false, 1.0f});
}

TEST(MixerTest, TenFullScaleSourcesStayBelowFullScaleWithTheirShapeKept) {
    constexpr int kRate = 8000;
    const auto voices = tenFullScaleSines(kRate, 0.5f);
    std::vector<float> out(kRate / 2);
    Limiter limiter(kRate);
    // In buffers of a frame's length, as the device takes them: the gain carries over.
    for (std::size_t at = 0; at < out.size(); at += 133) {
        // 4000 samples make 30 buffers of 133 and a last one of 10, so a short buffer is mixed
        // too.
        const std::size_t n = std::min<std::size_t>(133, out.size() - at);
        std::vector<MixVoice> stretch = voices;
        for (MixVoice& v : stretch) {
            // Both ends come from the sample index, so one buffer's end is the next one's start
            // and no rounding error builds up.
            v.fromSeconds = static_cast<double>(at) / kRate;
            v.toSeconds = static_cast<double>(at + n) / kRate;
        }
        mixVoices(stretch, std::span<float>(out).subspan(at, n), limiter);
    }
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f) << "never full scale";
    EXPECT_GT(peak, 0.75f) << "still loud";
    // Once the gain is down (well past the attack), the loud stretch is the sum turned down, not
    // flattened: every sample is the input times one steady gain.
    const float settled = limiter.gain();
    // A sum peaking at 10 needs a gain below 0.1 to stay under 1.
    EXPECT_LT(settled, 0.1f);
    for (std::size_t i = out.size() / 2; i < out.size(); ++i) {
        const float in = 10.0f * std::sin(2.0f * kPi * 100.0f * static_cast<float>(i) / kRate);
        ASSERT_NEAR(out[i], in * settled, 0.06f) << "sample " << i;
    }
}

TEST(MixerTest, AQuietSourcePassesTheLimiterUnchangedAndTheGainComesBack) {
    const auto quiet = constantClip(0.5f, 2.0f);
    const auto loud = constantClip(1.0f, 2.0f);
    Limiter limiter(100);
    std::vector<float> out(50);
    const MixVoice alone{quiet, 0.0, 0.5, false, 1.0f};
    mixVoices({&alone, 1}, out, limiter);
    // Compared exactly: below the knee and at a gain of 1 the limiter may not even round the
    // samples.
    for (float s : out) ASSERT_EQ(s, 0.5f);

    // Two voices at 1.0 add up to 2.0 for ten samples, with the same limiter as before.
    const std::vector<MixVoice> crash = {{loud, 0.5, 0.6, false, 1.0f}, {loud, 0.5, 0.6, false, 1.0f}};
    std::vector<float> hit(10);
    mixVoices(crash, hit, limiter);
    EXPECT_LT(limiter.gain(), 0.6f) << "two full-scale sources turn the gain down";
    // After the release time the quiet source is untouched again.
    std::vector<float> after(100);
    const MixVoice later{quiet, 0.6, 1.6, false, 1.0f};
    mixVoices({&later, 1}, after, limiter);
    EXPECT_LT(after.front(), 0.5f) << "the gain comes back smoothly, not at once";
    EXPECT_NEAR(after.back(), 0.5f, 1e-3f);
    // The gain has to land on 1 exactly, not merely come close.
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(MixerTest, ABrokenSampleIsSilencedWithoutStickingInTheLimiter) {
    Limiter limiter(100);
    std::vector<float> samples = {0.5f, std::nanf(""), INFINITY, 0.5f};
    // If NaN or infinity got into the gain, the samples after it would be spoilt as well. The last
    // 0.5 must therefore come out exactly as it went in.
    limiter.process(samples);
    EXPECT_EQ(samples[1], 0.0f);
    EXPECT_EQ(samples[2], 0.0f);
    EXPECT_EQ(samples[3], 0.5f);
}

TEST(MixerTest, LimiterIsUntouchedBelowTheKneeAndSmoothAndBoundedAbove) {
    EXPECT_EQ(softLimit(0.5f), 0.5f);
    EXPECT_EQ(softLimit(-kLimiterKnee), -kLimiterKnee);
    float previous = 0.0f;
    for (float x = 0.0f; x < 40.0f; x += 0.001f) {
        const float y = softLimit(x);
        ASSERT_LE(y, kLimiterCeiling) << x;
        ASSERT_GE(y, previous) << "rises with the input at " << x;
        // The curve may rise no faster than its input, which moves 0.001 a step; the extra 0.0001
        // leaves room for rounding.
        ASSERT_LE(y - previous, 0.0011f) << "no jump at " << x;
        ASSERT_EQ(softLimit(-x), -y) << "symmetric at " << x;
        previous = y;
    }
    // A huge input must not overflow into NaN either, since NaN would fail this comparison.
    EXPECT_LT(softLimit(1e30f), 1.0f);
}

}  // namespace
}  // namespace skid
