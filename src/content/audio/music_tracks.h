// Procedural music: a style (tempo, key, chords, patterns, arrangement) in, a seamless loop out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace skid::content {

struct TrackStyle {
    std::uint32_t seed = 1;  ///< picks the lead melody
    float bpm = 120.0f;
    int rootMidi = 57;  ///< the key's root, where the chords sit (57 = A3)
    bool minor = true;
    std::array<int, 4> progression{};  ///< scale degrees (0 = root), a chord a bar
    /// A letter per pass of the progression: 'I' intro (chords, hats), 'M' main (all but the
    /// lead), 'L' main with the lead, 'B' break (chords, bass, lead; no kick or snare).
    std::string_view arrangement = "IML";
    bool stabs = false;  ///< short off-beat chords instead of held ones
    /// 16-step patterns, bit i for step i of a bar.
    std::uint16_t kick = 0x1111, snare = 0x1010, hat = 0x5555, bass = 0x5555;
    bool bassOctaves = false;  ///< the bass jumps an octave on every other note
    /// Late share of a step for the second and fourth sixteenth of each beat.
    float swing = 0.0f;
};

/// The whole track at the synth's rate, peak 0.9; its end joins its start.
std::vector<float> composeTrack(const TrackStyle& style);
/// How many samples composeTrack makes, known without composing.
std::size_t trackSampleCount(const TrackStyle& style);

}  // namespace skid::content
