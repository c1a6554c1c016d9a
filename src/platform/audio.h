// Sound: clips, sources and the listener. Headless, playback still advances with time so that
// "nothing is playing" logic behaves the same.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace skid {

/// Sound data: mono float samples at `sampleRate`, or only a length: such a clip plays for that
/// long in silence.
struct AudioClip {
    std::string name;
    float lengthSeconds = 0.0f;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Set on a clip whose samples are made when it is first heard: headless, nothing is heard,
    /// so nothing is made.
    std::function<std::vector<float>()> compose;
    /// Makes the samples now if they were left for later; they are kept.
    void prepare() {
        if (!compose) return;
        samples = compose();
        compose = nullptr;
    }
};

/// Plays one clip (looped or not) plus any number of one-shots.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed factor
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    /// Keeps playing while the listener is paused.
    bool ignoreListenerPause = false;

    void play();
    void stop();
    void pause();
    void unPause();
    /// Plays `oneShot` once on top of the clip at `volumeScale` × volume.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// The main clip is playing (one-shots are not counted).
    bool isPlaying() const { return playing_ && !paused_; }
    /// Held by pause(); unPause() goes on from the same time.
    bool isPaused() const { return playing_ && paused_; }
    /// Calls of play() so far: a new count is a restart, not the same sound going on.
    unsigned playCount() const { return playCount_; }
    /// Seconds into the main clip.
    float time() const { return time_; }
    /// One-shots still sounding.
    int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

    /// Advances playback by `seconds` of real time (called by the audio system each frame).
    void advance(float seconds);

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float time;
        /// Unique on this source, so a mixer can follow each one-shot between frames.
        unsigned id = 0;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void awake() override;
    void onDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    unsigned playCount_ = 0;
    unsigned nextOneShotId_ = 0;
    std::vector<OneShot> oneShots_;
};

/// The global listener: pausing it pauses every source that does not ignore it.
class AudioListener {
public:
    static bool paused();
    static void setPaused(bool paused);
    /// Master volume 0..1.
    static float volume();
    static void setVolume(float volume);
};

}  // namespace skid
