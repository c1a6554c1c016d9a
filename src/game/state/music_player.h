// Ambient music: a song, then a random pause, then the song again.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class MusicPlayer : public Behaviour {
public:
    /// Music source; an AudioSource on this object when unset.
    Handle<AudioSource> source;
    /// songs[0] is what plays.
    std::vector<std::shared_ptr<AudioClip>> songs;
    /// Silence between plays, drawn uniformly in [minWait, maxWait] seconds.
    float minWait = 0.0f;
    float maxWait = 0.0f;

    void awake() override;
    void start() override;
    void update() override;

private:
    void playAgain();
    float wait_ = 0.0f;  // seconds of silence left before the next play
};

}  // namespace skid
