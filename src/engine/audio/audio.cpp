/*
 * Keeps a source's playback clocks: play, pause and stop set its flags, and advance moves the clip
 * and the one-shots on by the elapsed seconds times the size of the pitch. No samples are touched
 * here. The listener's pause and volume belong to the current world; with no world they read as
 * unpaused and full, and setting them has no effect.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace skid {

void AudioSource::awake() {
    if (World* w = World::current()) w->registerAudioSource(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // A disabled source falls silent, like a sound whose object is switched off.
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::play() {
    time_ = 0.0f;
    paused_ = false;
    playing_ = clip != nullptr;
    // Rises on each call, even without a clip, so VoiceTracker can tell a restart from the same
    // sound going on.
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back({std::move(oneShot), volumeScale, 0.0f, ++nextOneShotId_});
}

void AudioSource::advance(float seconds) {
    const float rate = std::fabs(pitch);
    if (playing_ && !paused_ && clip) {
        time_ += seconds * rate;
        if (time_ >= clip->lengthSeconds) {
            // A 2 s loop at 2.5 s goes on from 0.5 s; a zero length stops instead, as fmod by 0
            // gives NaN.
            if (loop && clip->lengthSeconds > 0.0f)
                time_ = std::fmod(time_, clip->lengthSeconds);
            else
                stop();
        }
    }
    for (auto& s : oneShots_) s.time += seconds * rate;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->lengthSeconds; });
}

bool AudioListener::paused() { return World::current() && World::current()->audioPaused; }
void AudioListener::setPaused(bool paused) {
    if (World* w = World::current()) w->audioPaused = paused;
}
float AudioListener::volume() { return World::current() ? World::current()->audioVolume : 1.0f; }
void AudioListener::setVolume(float volume) {
    if (World* w = World::current()) w->audioVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace skid
