/*
 * Plays a jingle on request and lowers its level every frame while it sounds, stopping the source
 * at zero.
 */
#include "game/state/discover_music.h"

#include <algorithm>

#include "game/state/config.h"
#include "platform/time.h"

namespace skid {

void DiscoverMusic::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void DiscoverMusic::startPlay() {
    if (source) source->play();
}

void DiscoverMusic::update() {
    if (!source || !source->isPlaying()) return;
    if (vol > 0.0f) {
        // At the default speed of 0.11 a full fade takes about 9 seconds (1 / 0.11).
        vol = std::max(0.0f, vol - speed * Time::deltaTime());
        source->volume = vol * Config::volume;
    }
    if (vol <= 0.0f) {
        source->stop();
        // Ready at full level for the next discovery.
        vol = 1.0f;
    }
}

}  // namespace skid
