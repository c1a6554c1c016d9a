/*
 * Plays one-shot clips at the configured volume, with an optional extra factor that a call uses up
 * even when there is no source to play on.
 */
#include "game/state/sfx_play.h"

#include <utility>

#include "game/state/config.h"
#include "platform/time.h"

namespace skid {

void sfxPlay::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void sfxPlay::play(std::shared_ptr<AudioClip> clip) {
    float scale = Config::volume;
    if (volumeChange) {
        scale *= volumeOnce;
        volumeChange = false;
    }
    if (!source) return;
    source->pitch = Time::timeScale();
    source->playOneShot(std::move(clip), scale);
}

}  // namespace skid
