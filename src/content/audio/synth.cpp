/*
 * Turns phases, filter cutoffs and sample buffers into finished audio clips at kRate. The
 * oscillators keep no state: the caller advances a phase in cycles and passes it in, while LowPass
 * carries its last output from sample to sample. Buffer helpers edit in place, and the clip makers
 * then take the samples, or a function that composes them, by move.
 */
#include "content/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace skid::content::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kTableSize = 4096;

// A table beats std::sin by far over the millions of samples of the music.
const std::array<float, kTableSize + 1>& sineTable() {
    // One entry more than kTableSize, so interpolating from index 4095 can read entry 4096, the
    // end of the cycle.
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (std::size_t i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kTableSize));
        return t;
    }();
    return table;
}

// Floor rounds down, so a negative phase wraps forwards: -0.25 gives 0.75.
double fraction(double cycles) { return cycles - std::floor(cycles); }

}  // namespace

float sine(double cycles) {
    const double position = fraction(cycles) * kTableSize;
    const auto index = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(index));
    const auto& table = sineTable();
    return table[index] + (table[index + 1] - table[index]) * frac;
}

float saw(double cycles) { return static_cast<float>(fraction(cycles)) * 2.0f - 1.0f; }

float square(double cycles, float duty) { return fraction(cycles) < duty ? 1.0f : -1.0f; }

// The quarter-cycle shift lines it up with sine: 0 at phase 0, 1 at 0.25, -1 at 0.75.
float triangle(double cycles) { return 1.0f - 4.0f * std::fabs(static_cast<float>(fraction(cycles + 0.25)) - 0.5f); }

float noteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

float LowPass::step(float x, float cutoffHz) {
    // The share of the gap to x closed in this sample; the 1 Hz floor keeps it above zero.
    const float a = 1.0f - std::exp(-6.2831853f * std::max(cutoffHz, 1.0f) / kRate);
    z_ += a * (x - z_);
    return z_;
}

void lowPassLoop(std::vector<float>& loop, float cutoffHz) {
    LowPass filter;
    // Output is dropped here; only the filter's state is wanted for the second pass.
    for (float x : loop) filter.step(x, cutoffHz);
    for (float& x : loop) x = filter.step(x, cutoffHz);
}

void LoopBuffer::mix(std::size_t at, const std::vector<float>& sound, float gain) {
    const std::size_t length = samples_.size();
    if (length == 0) return;
    std::size_t index = at % length;
    for (float s : sound) {
        samples_[index] += s * gain;
        if (++index == length) index = 0;
    }
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is, since the scale would divide by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(samplesIn(inSeconds), samples.size());
    const std::size_t out = std::min(samplesIn(outSeconds), samples.size());
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the end, so the last sample becomes exactly 0. Where both ramps overlap,
    // their gains multiply.
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::shared_ptr<AudioClip> makeClip(std::string name, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    // Must be read before the move below empties the vector.
    clip->lengthSeconds = static_cast<float>(samples.size()) / kRate;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> makeLaterClip(std::string name, std::size_t sampleCount,
                                         std::function<std::vector<float>()> compose) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    // Nothing is composed yet, so the length rests on the caller's count.
    clip->lengthSeconds = static_cast<float>(sampleCount) / kRate;
    clip->compose = std::move(compose);
    return clip;
}

}  // namespace skid::content::synth
