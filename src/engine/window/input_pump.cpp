#include "engine/window/input_pump.h"

#include <SDL.h>

#include <optional>

#include "engine/core/world.h"

namespace skid {

namespace {

// By scancode, so WASD sits under the same fingers on every keyboard layout.
std::optional<Key> keyFor(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_TAB: return Key::Tab;
        default: return std::nullopt;
    }
}

}  // namespace

void InputPump::setKey(World& world, Key key, bool down) {
    held_[static_cast<std::size_t>(key)] = down;
    world.input().setKey(key, down);
}

void InputPump::pump(World& world, int windowHeight) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: world.app().quitRequested = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat) break;
                if (auto key = keyFor(event.key.keysym.scancode)) setKey(world, *key, event.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                world.input().setPointer({static_cast<float>(event.motion.x), static_cast<float>(windowHeight - event.motion.y)},
                                         pointerHeld_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                pointerHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
                world.input().setPointer({static_cast<float>(event.button.x), static_cast<float>(windowHeight - event.button.y)},
                                         pointerHeld_);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.sendApplicationFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.sendApplicationFocus(false);
                break;
            default: break;
        }
    }
    const auto axis = [&](Key negA, Key negB, Key posA, Key posB) {
        return (held(posA) || held(posB) ? 1.0f : 0.0f) - (held(negA) || held(negB) ? 1.0f : 0.0f);
    };
    // Written only on change, so other sources (on-screen controls, scripts) keep their values.
    const float horizontal = axis(Key::Left, Key::A, Key::Right, Key::D);
    const float vertical = axis(Key::Down, Key::S, Key::Up, Key::W);
    if (horizontal != horizontal_) world.input().setAxis("Horizontal", horizontal_ = horizontal);
    if (vertical != vertical_) world.input().setAxis("Vertical", vertical_ = vertical);
}

}  // namespace skid
