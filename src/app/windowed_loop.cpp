/*
 * Opens a window, a renderer on it and an optional sound device, then runs the world on them frame
 * by frame. Each pass pumps input, steps the world, submits sound, swaps and sleeps until the next
 * frame is due. The world borrows the renderer for the life of the loop object, so it must outlive
 * that object.
 */
#include "app/windowed_loop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/audio/sdl_audio_output.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/window/input_pump.h"
#include "engine/window/window.h"
#include "platform/image.h"

namespace skid::app {

namespace {

constexpr int kDefaultFrameRate = 60;
// A stall (window dragged, debugger) must not hand the game one giant step.
constexpr float kMaxFrameSeconds = 0.1f;

}  // namespace

std::unique_ptr<WindowedLoop> WindowedLoop::open(World& world, const WindowedSettings& settings, std::string& error) {
    auto window = Window::open({.title = "Skidora", .width = settings.width, .height = settings.height,
                                .fullscreen = settings.fullscreen},
                               error);
    if (!window) return nullptr;
    if (!window->vsync()) world.log().write(LogLevel::Info, "window: no v-sync, frames paced by the frame cap");
    auto renderer = GlRenderer::create(world, *window, error);
    if (!renderer) return nullptr;
    std::string audioError;
    auto audio = SdlAudioOutput::open(audioError);
    // Only the window and renderer are required. Without a sound device `audio` stays null, and
    // the reason goes in its own string so that `error` is kept for real failures.
    if (audio)
        world.log().write(LogLevel::Info, "audio: " + audio->driverName());
    else
        world.log().write(LogLevel::Warning, "audio: no sound device (" + audioError + "), playing silent");
    return std::unique_ptr<WindowedLoop>(
        new WindowedLoop(world, settings, std::move(window), std::move(renderer), std::move(audio)));
}

WindowedLoop::WindowedLoop(World& world, WindowedSettings settings, std::unique_ptr<Window> window,
                           std::unique_ptr<GlRenderer> renderer, std::unique_ptr<SdlAudioOutput> audio)
    : world_(world),
      settings_(std::move(settings)),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      audio_(std::move(audio)) {
    world_.setRenderer(renderer_.get());
}

// Runs before the members are destroyed, so the world lets go of its raw pointer while the
// renderer still exists.
WindowedLoop::~WindowedLoop() { world_.setRenderer(nullptr); }

std::string WindowedLoop::contextName() const { return window_->contextName(); }

bool WindowedLoop::run(int frameLimit, std::string& error) {
    using Clock = std::chrono::steady_clock;
    InputPump input;
    const bool capturing = !settings_.screenshot.empty();
    Clock::time_point last = Clock::now();
    for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
        const Clock::time_point start = Clock::now();
        input.pump(world_, window_->height());
        // Pointer units: the UI lays out and hit-tests in the same pixels the pointer reports.
        world_.setScreenSize(window_->width(), window_->height());
        // Checked after input, so a quit raised there skips the step, and again after the swap for
        // one raised during the step.
        if (world_.app().quitRequested) break;
        // Measured from start to start, so it includes the previous frame's work and sleep; a
        // two-second stall still steps only 0.1 s.
        const float elapsed = std::chrono::duration<float>(start - last).count();
        last = start;
        // A screenshot steps fixed frames so the same command shows the same picture anywhere.
        world_.step(capturing ? 1.0f / kDefaultFrameRate : std::clamp(elapsed, 0.0f, kMaxFrameSeconds));
        // Straight after the step, so the sound is the stretch the sources just advanced by.
        if (audio_) audio_->submit(world_);
        // Read before the swap, as the back buffer's contents are undefined afterwards.
        if (capturing && frame + 1 == frameLimit && !saveScreenshot(error)) return false;
        window_->swap();
        if (world_.app().quitRequested) break;

        const int rate = world_.app().targetFrameRate > 0 ? world_.app().targetFrameRate : kDefaultFrameRate;
        // The due time counts from the frame's start: at 60 a second, 5 ms of work leaves about
        // 11.7 ms of sleep, and a late frame does not sleep.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
    }
    return true;
}

bool WindowedLoop::saveScreenshot(std::string& error) const {
    const std::vector<std::uint8_t> png = encodePng(renderer_->readPixels());
    if (png.empty()) {
        error = "cannot encode the screenshot";
        return false;
    }
    // Cleared because a stream can fail without setting errno, and an old value would then be
    // reported as the reason.
    errno = 0;
    std::ofstream file(settings_.screenshot, std::ios::binary);
    // The flush pushes buffered bytes out here, so a full disk is reported instead of going
    // unnoticed in the destructor.
    if (!file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) || !file.flush()) {
        error = "cannot write the screenshot to " + settings_.screenshot + ": " +
                (errno ? std::strerror(errno) : "write failed");
        return false;
    }
    return true;
}

}  // namespace skid::app
