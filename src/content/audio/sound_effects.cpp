// The sound effects, each made from a few oscillators and seeded noise.
#include <cmath>
#include <memory>
#include <vector>

#include "content/audio/sounds.h"
#include "content/audio/synth.h"
#include "platform/resources.h"

namespace skid::content {

namespace {

using namespace synth;

constexpr float kPeak = 0.9f;

std::vector<float> noise(std::size_t length, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<float> out(length);
    for (float& s : out) s = rng.bipolar();
    return out;
}

// Crankshaft at 27.5 Hz, firing twice a turn: 0.8 s holds whole turns, so every harmonic repeats.
std::vector<float> engineLoop(std::size_t length) {
    constexpr double kTurnHz = 27.5;
    Rng phases(7);
    std::vector<float> harmonics(12);
    for (float& h : harmonics) h = phases.uniform();
    // The rasp of each firing: noise opened by a pulse at the firing rate.
    std::vector<float> rasp = noise(length, 11);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        rasp[i] *= std::pow(0.5f + 0.5f * sine(2.0 * kTurnHz * t), 6.0f);
    }
    lowPassLoop(rasp, 900.0f);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        float s = 0.0f;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            const double order = static_cast<double>(k + 1);
            // The firing order (2) leads; the others give the uneven, throaty colour.
            const float level = (k == 1 ? 1.0f : 0.45f) / static_cast<float>(order);
            s += level * sine(order * kTurnHz * t + harmonics[k]);
        }
        out[i] = s + 1.5f * rasp[i];
    }
    normalize(out, kPeak);
    return out;
}

// Tyre squeal: a wavering whistle over rough hiss. Whole cycles of both in the second.
std::vector<float> skid(std::size_t length) {
    std::vector<float> hiss = noise(length, 21);
    lowPassLoop(hiss, 2500.0f);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 4.0 / 6.0 * sine(6.0 * t);  // ±4 Hz at 6 Hz, as cycles
        const float squeal = 0.6f * sine(820.0 * t + wobble) + 0.25f * sine(1640.0 * t + 2.0 * wobble);
        out[i] = squeal * (0.8f + 0.2f * sine(3.0 * t)) + 0.8f * hiss[i];
    }
    normalize(out, kPeak);
    return out;
}

// Nitro: a roaring hiss with a slow flutter, whole cycles in its second.
std::vector<float> nitro(std::size_t length) {
    std::vector<float> hiss = noise(length, 31);
    std::vector<float> roar = hiss;
    lowPassLoop(hiss, 4000.0f);
    lowPassLoop(roar, 300.0f);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = (0.5f * hiss[i] + 2.5f * roar[i] + 0.15f * saw(70.0 * t + 0.5)) * (0.85f + 0.15f * sine(9.0 * t));
    }
    normalize(out, kPeak);
    return out;
}

std::vector<float> crash(std::size_t length) {
    std::vector<float> out = noise(length, 41);
    LowPass body;
    Rng rattle(43);
    double thump = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A falling thump, crunching noise and a few tinny partials of bent sheet metal.
        thump += (40.0 + 90.0 * std::exp(-t / 0.05f)) / kRate;
        const float metal = 0.3f * sine(t * 1130.0) + 0.2f * sine(t * 1787.0) + 0.15f * sine(t * 2503.0);
        const float crunch = body.step(out[i], 1800.0f * std::exp(-t / 0.4f) + 200.0f);
        const float debris = rattle.uniform() < 0.004f * std::exp(-t / 0.3f) ? rattle.bipolar() : 0.0f;
        out[i] = 1.2f * sine(thump) * std::exp(-t / 0.15f) + 2.0f * crunch * std::exp(-t / 0.25f) +
                 metal * std::exp(-t / 0.12f) + debris;
    }
    fadeEdges(out, 0.002, 0.05);
    normalize(out, kPeak);
    return out;
}

// Two tones a minor third apart, like a car's pair of horns.
std::vector<float> horn(std::size_t length) {
    std::vector<float> out(length);
    LowPass tone;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = tone.step(square(415.0 * t, 0.4f) + square(494.0 * t, 0.4f), 1800.0f);
    }
    fadeEdges(out, 0.01, 0.06);
    normalize(out, kPeak);
    return out;
}

// Air rushing past: noise through a filter that opens and closes.
std::vector<float> whoosh(std::size_t length) {
    std::vector<float> out = noise(length, 51);
    LowPass air;
    for (std::size_t i = 0; i < length; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(length);
        const float swell = std::sin(3.14159265f * x);
        out[i] = air.step(out[i], 300.0f + 3500.0f * swell * swell) * swell;
    }
    fadeEdges(out, 0.005, 0.02);
    normalize(out, kPeak);
    return out;
}

// The classic two-note pickup: B5 then E6.
std::vector<float> coin(std::size_t length) {
    const std::size_t second = samplesIn(0.07);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const bool high = i >= second;
        const double t = static_cast<double>(high ? i - second : i) / kRate;
        const float hz = noteHz(high ? 88.0f : 83.0f);
        out[i] = square(hz * t, 0.5f) * (high ? std::exp(-static_cast<float>(t) / 0.12f) : 0.8f);
    }
    fadeEdges(out, 0.002, 0.03);
    normalize(out, 0.7f);
    return out;
}

// A rising major arpeggio that rings out on the octave.
std::vector<float> levelUp(std::size_t length) {
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    const std::size_t step = samplesIn(0.11);
    std::vector<float> out(length, 0.0f);
    for (std::size_t n = 0; n < 4; ++n) {
        const float hz = noteHz(notes[n]);
        const float decay = n == 3 ? 0.35f : 0.12f;
        for (std::size_t i = n * step; i < length; ++i) {
            const float t = static_cast<float>(i - n * step) / kRate;
            const double vibrato = n == 3 ? 0.004 * sine(5.5 * t) : 0.0;
            out[i] += (0.6f * triangle(hz * t + vibrato) + 0.25f * square(hz * t, 0.25f)) * std::exp(-t / decay);
        }
    }
    fadeEdges(out, 0.002, 0.08);
    normalize(out, 0.8f);
    return out;
}

// A short, dry tick.
std::vector<float> buttonClick(std::size_t length) {
    std::vector<float> out = noise(length, 61);
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = (0.7f * sine(2200.0 * t) + 0.3f * out[i]) * std::exp(-t / 0.008f);
    }
    fadeEdges(out, 0.0005, 0.005);
    normalize(out, 0.6f);
    return out;
}

}  // namespace

void registerSoundEffects() {
    // Made when first heard, once per process, and shared by every world.
    static const std::vector<std::shared_ptr<AudioClip>> clips = [] {
        const struct {
            const char* name;
            double seconds;
            std::vector<float> (*make)(std::size_t length);
        } effects[] = {
            {kEngineLoopClip, 0.8, engineLoop}, {kSkidClip, 1.0, skid},     {kNitroClip, 1.0, nitro},
            {kCrashClip, 1.1, crash},           {kHornClip, 0.6, horn},     {kWhooshClip, 0.7, whoosh},
            {kCoinClip, 0.4, coin},             {kLevelUpClip, 1.2, levelUp}, {kButtonClickClip, 0.05, buttonClick},
        };
        std::vector<std::shared_ptr<AudioClip>> made;
        for (const auto& e : effects) {
            const std::size_t length = samplesIn(e.seconds);
            made.push_back(makeLaterClip(e.name, length, [make = e.make, length] { return make(length); }));
        }
        return made;
    }();
    for (const auto& clip : clips) Resources::registerAsset<AudioClip>(clip->name, clip);
}

}  // namespace skid::content
