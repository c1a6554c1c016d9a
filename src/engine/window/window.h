// The game window and its GL context. SDL stays behind this header so the rest of the code
// builds without it.
#pragma once

#include <memory>
#include <string>

namespace skid {

struct WindowOptions {
    std::string title = "Skidora";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

/// Looks GL entry points up by name in the current context.
using GlProcLoader = void* (*)(const char* name);

class Window {
public:
    /// Opens a resizable window, v-synced where the driver allows, with a GL ES 3.0 context, falling back to GL 3.3
    /// core; null with the SDL error in `error` when neither can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in pixels the GL framebuffer has now (the window may have been resized).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size in window coordinates, the units of mouse events.
    int width() const;
    int height() const;
    /// True for a GL ES context, false for desktop GL core.
    bool gles() const { return gles_; }
    /// The driver took v-sync; without it only the main loop's frame cap paces the frames.
    bool vsync() const { return vsync_; }
    GlProcLoader loader() const;
    /// "OpenGL ES 3.0 Mesa ..." style description of the context.
    const std::string& contextName() const { return contextName_; }
    void swap();

private:
    struct Handles;
    Window(std::unique_ptr<Handles> handles, bool gles, bool vsync, std::string contextName);
    std::unique_ptr<Handles> handles_;
    bool gles_;
    bool vsync_;
    std::string contextName_;
};

}  // namespace skid
