// A jingle that fades out on its own once started.
#pragma once

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class DiscoverMusic : public Behaviour {
public:
    /// Jingle source; an AudioSource on this object when unset.
    Handle<AudioSource> source;
    /// Fade level 0..1; the source plays at vol × Config::volume.
    float vol = 1.0f;
    /// Fade level lost per second of game time.
    float speed = 0.11f;

    void awake() override;
    void update() override;
    void startPlay();
};

}  // namespace skid
