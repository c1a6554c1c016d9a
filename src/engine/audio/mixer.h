// Mixes the stretch of each sounding clip into one mono buffer. No device and no world, so tests
// check exactly what a player hears.
#pragma once

#include <memory>
#include <span>

#include "platform/audio.h"

namespace skid {

/// One clip across a whole output buffer: it moves from `fromSeconds` to `toSeconds` of clip
/// time, spread evenly over the buffer, so the playback rate is that stretch over the buffer's
/// duration.
struct MixVoice {
    std::shared_ptr<const AudioClip> clip;
    double fromSeconds = 0.0;
    /// Past the clip's length when a loop wraps within the buffer.
    double toSeconds = 0.0;
    bool loop = false;
    /// Source volume × one-shot scale × listener volume.
    float gain = 1.0f;
};

/// Below this level the limiter leaves the signal alone.
inline constexpr float kLimiterKnee = 0.8f;
/// The limiter's output never passes this level, a little under full scale (about -0.2 dBFS),
/// so however many full-scale clips sound together, nothing is clipped.
inline constexpr float kLimiterCeiling = 0.98f;

/// Bends levels above the knee so that loud mixes saturate smoothly towards the ceiling instead
/// of clipping at 1.
float softLimit(float sample);

/// Fills `out` with the sum of `voices`, soft-limited. A clip without samples is silent; one
/// that does not loop falls silent at its end, mid-buffer if need be.
void mixVoices(std::span<const MixVoice> voices, std::span<float> out);

}  // namespace skid
