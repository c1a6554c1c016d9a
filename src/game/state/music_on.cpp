#include "game/state/music_on.h"

#include <string>

#include "game/state/config.h"
#include "platform/resources.h"

namespace skid {

void MusicOn::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void MusicOn::update() {
    if (!source) return;
    source->volume = Config::musicVolume;
    if (source->isPlaying()) return;
    // The track number is process-wide so the next menu scene picks up where this one stopped.
    if (++Config::musicN > kTracks) Config::musicN = 1;
    source->clip = Resources::load<AudioClip>("ost" + std::to_string(Config::musicN));
    source->play();
}

}  // namespace skid
