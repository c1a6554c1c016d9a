/*
 * Turns a style into samples by rendering drums, held or stabbed chords, bass and lead and adding
 * them into one loop buffer. Time is counted in sixteenth steps, 16 to a bar and four bars to each
 * arrangement letter, and pitches in scale degrees mapped to MIDI notes. One generator seeded by
 * the style feeds the noise drums and then the motif, so the same style gives the same track.
 */
#include "content/audio/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/audio/synth.h"

namespace skid::content {

namespace {

using namespace synth;

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kStepsPerBar = 16;

enum class Voice { Pad, Stab, Bass, Lead };

std::vector<float> renderNote(Voice voice, int midi, std::size_t length) {
    const double hz = noteHz(static_cast<float>(midi));
    // The tail comes on top of `length`, so a pad fades for 0.25 s over whatever follows it.
    const std::size_t release = samplesIn(voice == Voice::Pad ? 0.25 : 0.02);
    std::vector<float> out(length + release);
    LowPass tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float ft = static_cast<float>(t);
        float env = std::min(1.0f, ft / (voice == Voice::Pad ? 0.08f : 0.004f));
        if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
        float s = 0.0f;
        switch (voice) {
            case Voice::Pad:
                s = tone.step(saw(hz * 1.004 * t) + saw(hz * 0.996 * t + 0.3), 1400.0f);
                break;
            case Voice::Stab:
                s = tone.step(square(hz * t, 0.3f), 2200.0f) * std::exp(-ft / 0.09f);
                break;
            case Voice::Bass:
                s = tone.step(saw(hz * t) + 0.6f * square(hz * 0.5 * t), 200.0f + 1400.0f * std::exp(-ft / 0.07f));
                break;
            case Voice::Lead:
                s = (0.7f * triangle(hz * t + 0.003 * sine(5.0 * t)) + 0.3f * square(hz * t, 0.25f)) * std::exp(-ft / 0.4f);
                break;
        }
        out[i] = s * env;
    }
    return out;
}

// Notes repeat all through a track; each pitch and length is rendered once.
class NoteBank {
public:
    const std::vector<float>& get(Voice voice, int midi, std::size_t length) {
        // An empty vector marks a note not rendered yet; a rendered one has at least its release
        // samples. Map entries do not move, so references handed out earlier stay valid as notes
        // are added.
        auto& note = notes_[{voice, midi, length}];
        if (note.empty()) note = renderNote(voice, midi, length);
        return note;
    }

private:
    std::map<std::tuple<Voice, int, std::size_t>, std::vector<float>> notes_;
};

std::vector<float> kick() {
    std::vector<float> out(samplesIn(0.3));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 130 towards 45 Hz, so the phase is summed sample by sample, in
        // cycles; multiplying the current pitch by t would bend the sweep.
        phase += (45.0 + 85.0 * std::exp(-t / 0.03f)) / kRate;
        out[i] = sine(phase) * std::exp(-t / 0.11f) * std::min(1.0f, t / 0.001f);
    }
    return out;
}

std::vector<float> snare(Rng& rng) {
    std::vector<float> out(samplesIn(0.2));
    LowPass body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float n = rng.bipolar();
        out[i] = ((n - body.step(n, 1500.0f)) * std::exp(-t / 0.05f) + 0.5f * sine(190.0 * t) * std::exp(-t / 0.04f)) *
                 std::min(1.0f, t / 0.001f);
    }
    return out;
}

std::vector<float> hat(Rng& rng) {
    std::vector<float> out(samplesIn(0.05));
    LowPass body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float n = rng.bipolar();
        out[i] = (n - body.step(n, 6000.0f)) * std::exp(-t / 0.012f) * std::min(1.0f, t / 0.0005f);
    }
    return out;
}

struct LeadNote {
    int slot;    // eighth of the four-bar pass
    int degree;  // scale degree above the chords' octave
    int slots;   // length in eighths
};

// A four-bar motif wandering by small steps, landing on chord tones on the beats.
std::vector<LeadNote> leadMotif(const TrackStyle& style, Rng& rng) {
    std::vector<LeadNote> notes;
    int degree = 4;
    for (int slot = 0; slot < 32;) {
        if (rng.uniform() < 0.3f) {
            ++slot;
            continue;
        }
        degree = std::clamp(degree + rng.below(5) - 2, 0, 9);
        if (slot % 2 == 0) {
            const int chordRoot = style.progression[static_cast<std::size_t>(slot / 8)];
            // The second remainder wraps negatives: degree 1 over chord 5 gives -4, then 3, which
            // is odd, so the note moves up to degree 2, the chord's fifth.
            const int offset = ((degree - chordRoot) % 7 + 7) % 7;
            if (offset % 2 == 1) degree = std::min(degree + 1, 9);  // onto the nearest chord tone above
        }
        const int slots = std::min(1 + rng.below(2), 32 - slot);
        notes.push_back({slot, degree, slots});
        slot += slots;
    }
    return notes;
}

}  // namespace

std::size_t trackSampleCount(const TrackStyle& style) {
    // Four bars a letter: "IML" at 120 bpm is 12 bars of 16 steps, each 0.125 s, so 24 s in all.
    const int bars = static_cast<int>(style.arrangement.size()) * 4;
    return static_cast<std::size_t>(std::llround(bars * kStepsPerBar * (kRate * 60.0 / style.bpm / 4.0)));
}

std::vector<float> composeTrack(const TrackStyle& style) {
    const int* scale = style.minor ? kMinor : kMajor;
    // Degree 9 in minor is one octave plus scale[2], 15 semitones. Degrees must not be negative,
    // or the table is read before its start.
    const auto pitch = [&](int octaveBase, int degree) { return octaveBase + 12 * (degree / 7) + scale[degree % 7]; };
    const double step = kRate * 60.0 / style.bpm / 4.0;
    const int bars = static_cast<int>(style.arrangement.size()) * 4;
    LoopBuffer loop(trackSampleCount(style));
    const auto at = [&](int bar, int stepInBar) {
        // Positions are rounded from the loop's start, not added up step by step, so rounding
        // errors do not build up. With swing 0.3, step 1 sounds at 1.3 steps.
        const double late = stepInBar % 2 == 1 ? style.swing : 0.0;
        return static_cast<std::size_t>(std::llround((bar * kStepsPerBar + stepInBar + late) * step));
    };
    const auto steps = [&](double count) { return static_cast<std::size_t>(std::llround(count * step)); };

    Rng rng(style.seed);
    // The order of draws matters: changing how many random numbers the snare or hat takes changes
    // the melody drawn after them.
    const std::vector<float> kickSound = kick(), snareSound = snare(rng), hatSound = hat(rng);
    const std::vector<LeadNote> motif = leadMotif(style, rng);
    NoteBank bank;

    for (int bar = 0; bar < bars; ++bar) {
        const char section = style.arrangement[static_cast<std::size_t>(bar / 4)];
        const int chord = style.progression[static_cast<std::size_t>(bar % 4)];
        const bool beat = section != 'I' && section != 'B';
        for (int s = 0; s < kStepsPerBar; ++s) {
            // 0x1010 has bits 4 and 12 set, so it hits on the second and fourth beats.
            const auto hit = [&](std::uint16_t pattern) { return ((pattern >> s) & 1u) != 0; };
            if (beat && hit(style.kick)) loop.mix(at(bar, s), kickSound, 0.9f);
            if (beat && hit(style.snare)) loop.mix(at(bar, s), snareSound, 0.5f);
            if (hit(style.hat)) loop.mix(at(bar, s), hatSound, s % 4 == 0 ? 0.3f : 0.18f);
            if (section != 'I' && hit(style.bass)) {
                // Steps 2, 3, 6, 7 and so on go up, which alternates octaves when the bass plays
                // eighths and moves in pairs when it plays sixteenths.
                const int octave = style.bassOctaves && (s / 2) % 2 == 1 ? 12 : 0;
                loop.mix(at(bar, s), bank.get(Voice::Bass, pitch(style.rootMidi - 24, chord) + octave, steps(1.6)), 0.45f);
            }
        }
        for (int tone = 0; tone < 3; ++tone) {
            // Taking every other scale degree stacks a triad: chord 5 uses degrees 5, 7 and 9.
            const int note = pitch(style.rootMidi, chord + 2 * tone);
            if (!style.stabs) {
                loop.mix(at(bar, 0), bank.get(Voice::Pad, note, steps(kStepsPerBar)), 0.16f);
                continue;
            }
            for (int s = 2; s < kStepsPerBar; s += 4) loop.mix(at(bar, s), bank.get(Voice::Stab, note, steps(1.5)), 0.2f);
        }
        // The same motif is replayed on each such pass. Slot 13 belongs to the pass's bar 1 and
        // starts at step 10.
        if (section == 'L' || section == 'B')
            for (const LeadNote& n : motif)
                if (n.slot / 8 == bar % 4)
                    loop.mix(at(bar, (n.slot % 8) * 2), bank.get(Voice::Lead, pitch(style.rootMidi + 12, n.degree), steps(2 * n.slots)),
                             0.28f);
    }
    // Overlapping sounds add up in the buffer, so the level can be set only once everything is
    // mixed.
    normalize(loop.samples(), 0.9f);
    return std::move(loop.samples());
}

}  // namespace skid::content
