// Menu music: the three soundtrack pieces in turn, continuing across scenes.
#pragma once

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class MusicOn : public Behaviour {
public:
    /// Music source; an AudioSource on this object when unset.
    Handle<AudioSource> source;

    /// Soundtrack pieces are the assets "ost1".."ost<kTracks>".
    static constexpr int kTracks = 3;

    void awake() override;
    void update() override;
};

}  // namespace skid
