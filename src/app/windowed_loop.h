// The frame loop of a windowed run: events in, world stepped at the target rate, frame shown.
#pragma once

#include <memory>
#include <string>

namespace skid {
class World;
class Window;
class GlRenderer;
class SdlAudioOutput;
}  // namespace skid

namespace skid::app {

struct WindowedSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Non-empty: the last frame is saved here as PNG.
    std::string screenshot;
};

class WindowedLoop {
public:
    /// Opens the window and its renderer for `world`, and the sound device when there is one
    /// (without, one log line and the game runs silent); null with the reason in `error`.
    static std::unique_ptr<WindowedLoop> open(World& world, const WindowedSettings& settings, std::string& error);
    ~WindowedLoop();

    /// The GL context in use, for the log.
    std::string contextName() const;
    /// Runs `frameLimit` frames (0: until the window is closed or the game quits); false with
    /// the reason in `error` when the screenshot could not be saved.
    bool run(int frameLimit, std::string& error);

private:
    WindowedLoop(World& world, WindowedSettings settings, std::unique_ptr<Window> window,
                 std::unique_ptr<GlRenderer> renderer, std::unique_ptr<SdlAudioOutput> audio);
    bool saveScreenshot(std::string& error) const;

    World& world_;
    WindowedSettings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;  // declared after the window: its GL objects go first
    std::unique_ptr<SdlAudioOutput> audio_;  // null on a machine without sound
};

}  // namespace skid::app
