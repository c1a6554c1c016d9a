// The sound device of a windowed run. The main thread mixes each frame's sound right after the
// world is stepped and queues it with SDL_QueueAudio: sources, clips and the mixer's state are
// only ever touched by that thread, and SDL's queue is the one thing shared with its audio
// thread, under SDL's own lock. No callback reads game objects while they change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/voice_tracker.h"

namespace skid {

class World;

class SdlAudioOutput {
public:
    /// Mono float output at this rate; SDL converts to what the device takes.
    static constexpr int kSampleRate = 44100;
    /// Sound queued ahead of the device, so that an uneven frame does not run it dry.
    static constexpr double kLeadSeconds = 0.05;
    /// More than this queued (the device runs slower than the frame clock): the frame is
    /// dropped to catch up.
    static constexpr double kMaxQueuedSeconds = 0.25;

    /// Opens the default device; null with the reason in `error` on a machine without sound.
    static std::unique_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// After each World::step: mixes what the world's sources played in that frame and queues it.
    void submit(World& world);
    /// Seconds of sound waiting in the queue.
    double queuedSeconds() const;
    /// "dummy", "pulseaudio", ...
    const std::string& driverName() const { return driver_; }

private:
    SdlAudioOutput(unsigned device, std::string driver);
    void queue(const std::vector<float>& samples);

    unsigned device_;
    std::string driver_;
    VoiceTracker tracker_;
    Limiter limiter_{kSampleRate};
    double carrySamples_ = 0.0;  // the fraction of a sample each frame leaves for the next
    std::vector<float> buffer_;
};

}  // namespace skid
