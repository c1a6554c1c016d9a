#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {
float perSample(float seconds, int sampleRate) {
    const float samples = std::max(seconds * static_cast<float>(std::max(sampleRate, 1)), 1.0f);
    return 1.0f - std::exp(-1.0f / samples);
}
}  // namespace

float softLimit(float sample) {
    const float level = std::fabs(sample);
    if (level <= kLimiterKnee) return sample;
    constexpr float room = kLimiterCeiling - kLimiterKnee;
    // tanh meets the straight line with the same slope at the knee, so there is no kink; in
    // float it reaches 1 exactly for loud sums, which is why the room ends below full scale.
    const float bent = kLimiterKnee + room * std::tanh((level - kLimiterKnee) / room);
    return std::copysign(bent, sample);
}

Limiter::Limiter(int sampleRate, float attackSeconds, float releaseSeconds)
    : attack_(perSample(attackSeconds, sampleRate)), release_(perSample(releaseSeconds, sampleRate)) {}

float Limiter::gain() const { return envelope_ > kLimiterKnee ? kLimiterKnee / envelope_ : 1.0f; }

void Limiter::process(std::span<float> samples) {
    for (float& s : samples) {
        const float level = std::fabs(s);
        // A non-finite sample would stick in the envelope and silence everything after it.
        if (!std::isfinite(level)) {
            s = 0.0f;
            continue;
        }
        envelope_ += (level > envelope_ ? attack_ : release_) * (level - envelope_);
        s = softLimit(s * gain());
    }
}

}  // namespace skid
