// Small building blocks for the game's synthesized sounds: seeded noise, oscillators, filters
// and a loop buffer that wraps what runs past its end back to the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace skid::content::synth {

/// Every clip is made at this rate; the mixer resamples to the device's.
constexpr int kRate = 22050;

/// Seeded so every run makes the same sounds.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    /// -1..1
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    /// 0..1
    float uniform() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    /// 0..count-1
    int below(int count) { return static_cast<int>(uniform() * static_cast<float>(count)) % count; }

private:
    std::uint32_t state_;
};

/// Oscillators over a phase counted in cycles (any value; only the fraction matters).
float sine(double cycles);
float saw(double cycles);
float square(double cycles, float duty = 0.5f);
float triangle(double cycles);

/// Frequency of a MIDI note number (69 = A4, 440 Hz).
float noteHz(float midi);
/// Samples in `seconds`.
inline std::size_t samplesIn(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }

/// First-order low-pass; `cutoffHz` may change per sample for sweeps.
class LowPass {
public:
    float step(float x, float cutoffHz);

private:
    float z_ = 0.0f;
};

/// Low-passes a loop as if it had always been looping: the filter runs round once to settle, so
/// the end flows into the start.
void lowPassLoop(std::vector<float>& loop, float cutoffHz);

/// A loop being rendered: sounds that run past the end come back in at the start, so the joined
/// loop has no seam.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}
    std::size_t size() const { return samples_.size(); }
    /// Adds `sound` × `gain` starting at sample `at` (taken round the loop).
    void mix(std::size_t at, const std::vector<float>& sound, float gain);
    std::vector<float>& samples() { return samples_; }

private:
    std::vector<float> samples_;
};

/// Scales so the loudest sample is `peak`.
void normalize(std::vector<float>& samples, float peak);
/// Short ramps in and out, so a one-shot starts and ends on silence.
void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds);
/// A clip of `samples` at kRate, its length taken from them.
std::shared_ptr<AudioClip> makeClip(std::string name, std::vector<float> samples);
/// A clip of `sampleCount` samples at kRate that `compose` makes when it is first heard.
std::shared_ptr<AudioClip> makeLaterClip(std::string name, std::size_t sampleCount,
                                         std::function<std::vector<float>()> compose);

}  // namespace skid::content::synth
