// Follows the world's audio sources from frame to frame and tells which stretch of each clip
// they moved through in the frame just stepped, so what is heard is what AudioSource::advance
// counted: a sound that the game thinks has ended is silent, and one it thinks plays is heard.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace skid {

class AudioSource;
class World;

class VoiceTracker {
public:
    /// Call once after each World::step: the voices that fill that frame's real time. Muted
    /// sources are followed but give no voice.
    std::vector<MixVoice> collect(World& world);

private:
    struct Sound {
        unsigned id = 0;  // one-shot id; for the main clip, the play count
        std::shared_ptr<const AudioClip> clip;
        double lastSeconds = 0.0;  // clip time at the end of the last frame
        float scale = 1.0f;        // one-shot volume scale
    };
    struct Track {
        bool sounding = false;  // `main` is playing or paused
        Sound main;
        std::vector<Sound> oneShots;
    };

    Track follow(const AudioSource& source, const Track& before, double movedSeconds, float master,
                 std::vector<MixVoice>& voices) const;

    std::unordered_map<std::uint64_t, Track> tracks_;  // by the source's instance id
};

}  // namespace skid
