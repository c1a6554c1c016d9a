// Mixes the stretch of each sounding clip into one mono buffer. No device and no world, so tests
// check exactly what a player hears.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/limiter.h"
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

/// Fills `out` with the sum of `voices`, through `limiter`. A clip without samples is silent;
/// one that does not loop falls silent at its end, mid-buffer if need be.
void mixVoices(std::span<const MixVoice> voices, std::span<float> out, Limiter& limiter);

}  // namespace skid
