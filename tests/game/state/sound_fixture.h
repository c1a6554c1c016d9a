// Shared set-up of the sound and music player tests.
#pragma once

#include <memory>
#include <string>

#include "game/state/state_fixture.h"
#include "platform/audio.h"

namespace skid::testing {

constexpr int kStepLimit = 10000;

inline std::shared_ptr<AudioClip> clipOf(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    return clip;
}

class SoundTest : public StateTest {
protected:
    /// A source on its own object, as scenes set up their music.
    AudioSource* makeSource(const std::string& name) {
        return GameObject::create(name)->addComponent<AudioSource>();
    }

    /// Steps until `done` holds; false when the limit is hit first.
    template <class F> bool stepUntil(F done) { return done() || framesUntil(done, kStepLimit) > 0; }
};

}  // namespace skid::testing
