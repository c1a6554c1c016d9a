#include "game/state/gameplay_music.h"

#include "game/state/config.h"

namespace skid {

void gameplayMusic::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void gameplayMusic::update() {
    // The map run's music mutes with the effects, not with the menu music.
    if (source) source->volume = Config::volume;
}

}  // namespace skid
