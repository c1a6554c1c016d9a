#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/core/world.h"

namespace skid {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(device, driver ? driver : "unknown"));
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(unsigned device, std::string driver) : device_(device), driver_(std::move(driver)) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioOutput::queuedSeconds() const {
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / kSampleRate;
}

void SdlAudioOutput::queue(const std::vector<float>& samples) {
    if (!samples.empty())
        SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

void SdlAudioOutput::submit(World& world) {
    // Followed every frame, even one whose sound is dropped, so no sound restarts by mistake.
    const std::vector<MixVoice> voices = tracker_.collect(world);
    const double wanted = world.clock().unscaledDeltaTime * kSampleRate + carrySamples_;
    const double count = std::floor(wanted);
    carrySamples_ = wanted - count;

    const double queued = queuedSeconds();
    if (queued > kMaxQueuedSeconds) return;
    if (queued == 0.0) {
        // Ran dry (start-up or a stall): silence where there is a gap already, so the next
        // frames arrive ahead of the device again. A queue that only runs low is left alone,
        // as silence there would cut into sound.
        buffer_.assign(static_cast<std::size_t>(kLeadSeconds * kSampleRate), 0.0f);
        queue(buffer_);
    }
    buffer_.resize(static_cast<std::size_t>(count));
    mixVoices(voices, buffer_, limiter_);
    queue(buffer_);
}

}  // namespace skid
