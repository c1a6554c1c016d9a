/*
 * Adds the voices up: each one's stretch of clip time is divided evenly over the buffer, read
 * between neighbouring samples, scaled by its gain and added. The limiter runs once over the
 * finished sum, as only there is the full level known.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skid {

namespace {

// Linear interpolation between neighbouring samples; past the last one a loop reads its start.
float sampleAt(const AudioClip& clip, double seconds, bool loop) {
    const double position = seconds * clip.sampleRate;
    const auto index = static_cast<std::size_t>(position);
    const std::size_t count = clip.samples.size();
    if (index >= count) return 0.0f;
    const float frac = static_cast<float>(position - static_cast<double>(index));
    const float a = clip.samples[index];
    const float b = index + 1 < count ? clip.samples[index + 1] : (loop ? clip.samples[0] : a);
    return a + (b - a) * frac;
}

void addVoice(const MixVoice& v, std::span<float> out) {
    const AudioClip& clip = *v.clip;
    const double length = clip.lengthSeconds;
    if (clip.samples.empty() || length <= 0.0 || clip.sampleRate <= 0 || v.gain == 0.0f) return;
    // From 1.0 s to 1.5 s over 4 samples reads 1.0, 1.125, 1.25 and 1.375; the end is left for the
    // next buffer to start on.
    const double step = (v.toSeconds - v.fromSeconds) / static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = v.fromSeconds + step * static_cast<double>(i);
        if (v.loop) {
            t = std::fmod(t, length);
        } else if (t >= length) {
            return;
        }
        out[i] += v.gain * sampleAt(clip, t, v.loop);
    }
}

}  // namespace

void mixVoices(std::span<const MixVoice> voices, std::span<float> out, Limiter& limiter) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (out.empty()) return;
    for (const MixVoice& v : voices)
        if (v.clip && v.toSeconds > v.fromSeconds) addVoice(v, out);
    // Runs with no voices too, so the limiter's gain recovers during silence.
    limiter.process(out);
}

}  // namespace skid
