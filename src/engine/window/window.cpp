/*
 * Opens an SDL window with a GL context and owns both until the Window is destroyed. Window::open
 * starts SDL's video support, tries GL ES and then desktop GL through tryOpen, and hands the
 * result to the private constructor. Handles cleans up on every path after video has started,
 * whether opening fails or the Window ends.
 */
#include "engine/window/window.h"

#include <SDL.h>

namespace skid {

// Exists only once SDL's video support has started, as its destructor always gives that back. The
// context goes before the window it was made for.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Dragged smaller than this, the on-screen controls would overlap.
constexpr int kMinimumWidth = 320;
// The same 16:9 shape as the default 1280 by 720.
constexpr int kMinimumHeight = 180;

struct ContextKind {
    int profile;
    int major;
    int minor;
};

// On failure both handles are left null, so the next attempt starts afresh and Handles has nothing
// to destroy twice.
bool tryOpen(SDL_Window*& window, SDL_GLContext& context, const WindowOptions& o, ContextKind kind) {
    // Attributes must be set before the window is created, so each attempt clears the previous
    // one's and makes its own window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    // Covers the desktop at its current resolution instead of switching the video mode.
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

}  // namespace

Window::Window(std::unique_ptr<Handles> handles, bool gles, bool vsync, std::string contextName)
    : handles_(std::move(handles)), gles_(gles), vsync_(vsync), contextName_(std::move(contextName)) {}

// Defined here because destroying `handles_` needs the full Handles type, which the header only
// declares.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // A failure here returns before Handles exists, so video support that never started is not
    // shut down.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    bool gles = true;
    if (!tryOpen(handles->window, handles->context, options, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0})) {
        gles = false;
        if (!tryOpen(handles->window, handles->context, options, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3})) {
            // Describes the second attempt. The text is copied before `handles` cleans up on
            // return.
            error = SDL_GetError();
            return nullptr;
        }
    }
    SDL_SetWindowMinimumSize(handles->window, kMinimumWidth, kMinimumHeight);
    // Some drivers refuse v-sync; the frame cap in the main loop then holds the pace alone.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    // Sets the interval outright instead of leaving it at the driver's default.
    if (!vsync) SDL_GL_SetSwapInterval(0);
    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched by name, as no GL header is included. It needs a current context, which creating one
    // in tryOpen has provided.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kVersion = 0x1F02, kRenderer = 0x1F01;  // GL_VERSION, GL_RENDERER
    std::string name = gles ? "GL ES context" : "GL core context";
    if (getString && getString(kVersion))
        name = std::string(reinterpret_cast<const char*>(getString(kVersion))) + " on " +
               reinterpret_cast<const char*>(getString(kRenderer));
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<Window>(new Window(std::move(handles), gles, vsync, std::move(name)));
}

// Asks SDL on every call and caches nothing, so a resize shows at once.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return h;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles_->window, &w, &h);
    return w;
}

// The height InputPump::pump needs, since it subtracts mouse coordinates from it.
int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles_->window, &w, &h);
    return h;
}

GlProcLoader Window::loader() const { return &SDL_GL_GetProcAddress; }

// With v-sync on, this may wait for the display's next refresh.
void Window::swap() { SDL_GL_SwapWindow(handles_->window); }

}  // namespace skid
