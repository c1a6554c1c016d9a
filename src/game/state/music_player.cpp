/*
 * Repeats one song with random gaps of silence.
 */
#include "game/state/music_player.h"

#include "platform/random.h"
#include "platform/time.h"

namespace skid {

void MusicPlayer::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void MusicPlayer::start() {
    if (!source || songs.empty()) return;
    source->clip = songs[0];
    playAgain();
}

void MusicPlayer::update() {
    if (!source || source->isPlaying()) return;
    // Runs down only while the source is silent, so the pause drawn when the song started begins
    // at its end.
    wait_ -= Time::deltaTime();
    if (wait_ <= 0.0f) playAgain();
}

void MusicPlayer::playAgain() {
    source->play();
    wait_ = Random::range(minWait, maxWait);
}

}  // namespace skid
