// Keeps the mix under full scale however many loud sounds meet (a landing on top of a crash, a
// skid and the engine), without clipping the waves flat.
#pragma once

#include <span>

namespace skid {

/// Below this level the limiter leaves the signal alone.
inline constexpr float kLimiterKnee = 0.8f;
/// The limiter's output never passes this level, a little under full scale (about -0.2 dBFS).
inline constexpr float kLimiterCeiling = 0.98f;

/// Bends levels above the knee so that they saturate smoothly towards the ceiling instead of
/// clipping at 1.
float softLimit(float sample);

/// A peak limiter: when the level passes the knee the gain comes down within the attack time,
/// so the loud stretch plays at the knee with its shape kept, and goes back up over the release
/// time once it has passed. The soft saturation behind it catches only the first samples of a
/// sudden peak, before the gain has come down. It keeps its state from buffer to buffer.
class Limiter {
public:
    static constexpr float kAttackSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.15f;

    explicit Limiter(int sampleRate, float attackSeconds = kAttackSeconds, float releaseSeconds = kReleaseSeconds);
    /// Limits `samples` in place.
    void process(std::span<float> samples);
    /// The gain now, 1 when nothing is being reduced.
    float gain() const;

private:
    float attack_;   // share of the way to a rising level taken per sample
    float release_;  // the same for a falling level
    float envelope_ = 0.0f;
};

}  // namespace skid
