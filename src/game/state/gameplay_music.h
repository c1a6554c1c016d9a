// Music of the map run, kept at the effect volume.
#pragma once

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class gameplayMusic : public Behaviour {
public:
    /// Music source; an AudioSource on this object when unset.
    Handle<AudioSource> source;

    void awake() override;
    void update() override;
};

}  // namespace skid
