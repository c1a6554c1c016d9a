// The one-shot effect player every scene carries.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class sfxPlay : public Behaviour {
public:
    /// Effects source; an AudioSource on this object when unset.
    Handle<AudioSource> source;
    /// Makes the next play() use volumeOnce; cleared by that call.
    bool volumeChange = false;
    /// Factor on Config::volume for the next play() only.
    float volumeOnce = 1.0f;

    void awake() override;
    /// Plays `clip` once at the current time scale as pitch, so effects slow down with the game.
    void play(std::shared_ptr<AudioClip> clip);
};

}  // namespace skid
