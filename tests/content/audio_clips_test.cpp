// The synthesized sounds and music: there, audible, in range, and seamless where they loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/sounds.h"
#include "content/audio/synth.h"
#include "content/content.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Clips that repeat are judged at the seam where the end meets the start; the one-shots below are
// judged on silence at both ends. A clip belongs in one list only.
const char* const kLoops[] = {content::kEngineLoopClip, content::kSkidClip, content::kNitroClip, "ost1", "ost2", "ost3"};
const char* const kOneShots[] = {content::kCrashClip, content::kHornClip,    content::kWhooshClip,
                                 content::kCoinClip,  content::kLevelUpClip, content::kButtonClickClip};

class AudioClipsTest : public testing::WorldTest {
protected:
    // Clips are looked up by name, so both sets have to be registered before a test loads one.
    AudioClipsTest() {
        content::registerMusic();
        content::registerSoundEffects();
    }
    /// The clip as a player hears it: composed if it was left for later.
    static std::shared_ptr<AudioClip> clip(const std::string& name) {
        auto c = Resources::load<AudioClip>(name);
        // Samples may not exist until prepare() has run, so a test that reads them gets its clip
        // here instead of loading it directly.
        if (c) c->prepare();
        return c;
    }
    // The biggest jump between neighbouring samples, used as the yardstick for a loop's seam.
    // Fewer than two samples give 0.
    static float largestStep(const std::vector<float>& s) {
        float step = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
        return step;
    }
};

TEST_F(AudioClipsTest, EveryClipIsThereAudibleFiniteAndWithinFullScale) {
    std::vector<std::string> names(std::begin(kLoops), std::end(kLoops));
    names.insert(names.end(), std::begin(kOneShots), std::end(kOneShots));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto c = clip(name);
        ASSERT_NE(c, nullptr);
        ASSERT_FALSE(c->samples.empty());
        // Length times rate must give the sample count to within one sample, which leaves room for
        // float rounding.
        EXPECT_NEAR(c->lengthSeconds * static_cast<float>(c->sampleRate), static_cast<float>(c->samples.size()), 1.0f);
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : c->samples) {
            // Checked before the peak, because std::max(peak, NaN) keeps the old peak and a broken
            // sample would pass the range check below.
            ASSERT_TRUE(std::isfinite(s));
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        // The root mean square measures loudness over the whole clip, so a single spike in near
        // silence does not count as audible.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(c->samples.size())), 0.02) << "audible";
    }
}

TEST_F(AudioClipsTest, LoopsJoinWithoutAClickAndOneShotsStartAndEndOnSilence) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const auto& s = clip(name)->samples;
        // The seam is one more step of the sound, no bigger than any it takes inside.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep(s));
        // An absolute limit as well: a clip that is rough inside would pass the relative check
        // even with a large jump at its seam.
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.3f);
    }
    for (const char* name : kOneShots) {
        SCOPED_TRACE(name);
        const auto& s = clip(name)->samples;
        // A one-shot starts from and returns to silence, so a first or last sample far from zero
        // would be heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST_F(AudioClipsTest, MusicIsComposedWhenFirstHeardAndKnowsItsLengthBefore) {
    // A fresh process's clip: the registered ones may have been heard by an earlier test.
    const std::size_t count = content::synth::kRate / 10;
    // A tenth of a second of a constant value. The length has to come from the count alone, as
    // nothing has been composed yet.
    auto later = content::synth::makeLaterClip("later", count, [count] { return std::vector<float>(count, 0.5f); });
    EXPECT_TRUE(later->samples.empty()) << "nothing made until heard";
    EXPECT_FLOAT_EQ(later->lengthSeconds, 0.1f);
    later->prepare();
    EXPECT_EQ(later->samples.size(), count);
    // prepare() must empty the compose function, so a later call has nothing left to run and the
    // samples are kept.
    EXPECT_FALSE(later->compose) << "made once, then kept";
    for (const char* name : {"ost1", "ost2", "ost3"}) {
        const auto track = Resources::load<AudioClip>(name);
        // Either state is allowed, as test order decides whether a track has been heard already.
        // Its length must be known in both.
        EXPECT_TRUE(track->compose || !track->samples.empty()) << name;
        EXPECT_GE(track->lengthSeconds, 30.0f) << name << " has its length either way";
    }
}

// Tracks are prepared through clip(), since both the comparison and the repeat check need real
// samples.
TEST_F(AudioClipsTest, MusicTracksAreShortDistinctLoopsMadeTheSameEveryRun) {
    std::vector<std::shared_ptr<AudioClip>> tracks;
    for (const char* name : {"ost1", "ost2", "ost3"}) {
        tracks.push_back(clip(name));
        EXPECT_GE(tracks.back()->lengthSeconds, 30.0f) << name;
        EXPECT_LE(tracks.back()->lengthSeconds, 60.0f) << name;
    }
    // Starting b after a visits each pair once: three tracks give 0-1, 0-2 and 1-2.
    for (std::size_t a = 0; a < tracks.size(); ++a)
        for (std::size_t b = a + 1; b < tracks.size(); ++b) {
            // Sample by sample, two different tracks barely correlate.
            const auto& x = tracks[a]->samples;
            const auto& y = tracks[b]->samples;
            double xy = 0.0, xx = 0.0, yy = 0.0;
            // Tracks may differ in length, so the shorter one sets how much is compared.
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            // Dividing by both energies removes loudness: identical tracks give 1 and unrelated
            // ones come near 0. The absolute value also catches an inverted copy, which would give
            // -1.
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.3) << tracks[a]->name << " vs " << tracks[b]->name;
        }

    // Copied by value so the comparison still holds the old samples after the tracks are
    // registered again.
    const std::vector<float> first = tracks[0]->samples;
    content::registerMusic();
    EXPECT_EQ(clip("ost1")->samples, first) << "seeded";
}

}  // namespace
}  // namespace skid
