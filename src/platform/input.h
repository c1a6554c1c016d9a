// Keys, pointer and named virtual controls. Every source (keyboard, gamepad, on-screen
// controls, scripted input) feeds the same state, read here once per frame.
#pragma once

#include <string>

#include "platform/math.h"

namespace skid {

enum class Key {
    Escape, Return, Space, LeftShift, Tab,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};

class Input {
public:
    static bool getKey(Key key);
    /// Pressed in this frame.
    static bool getKeyDown(Key key);
    /// Released in this frame.
    static bool getKeyUp(Key key);
    /// Escape on desktop, the back button on a phone.
    static bool backPressed() { return getKeyDown(Key::Escape); }

    /// Primary pointer (mouse or first touch) in window pixels, origin bottom left.
    static Vec2 pointerPosition();
    static bool pointerHeld();
    static bool pointerDown();
    static bool pointerUp();
    /// Mouse wheel notches turned in this frame, away from the player positive.
    static float scrollDelta();
    /// The device has a touch screen, or a touch has come in: on-screen controls are wanted.
    static bool touchScreen();

    /// Named virtual axis (-1..1) or button, set by on-screen controls, gamepad or scripts.
    static float getAxis(const std::string& name);
    static bool getButton(const std::string& name);
    static bool getButtonDown(const std::string& name);
    /// Takes a virtual axis or button out of the registry (a scene that wants none of a map
    /// run's controls); a name never registered is no error.
    static void removeAxis(const std::string& name);
    static void removeButton(const std::string& name);
};

}  // namespace skid
