// What the input sources reported for the current frame. Sources (SDL events, scripted test
// input, on-screen controls) write into it; game code reads it through the Input statics.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/input.h"

namespace skid {

class InputState {
public:
    // --- sources write ---
    void setKey(Key key, bool down);
    void setPointer(Vec2 position, bool held);
    /// Mouse wheel notches turned since the last frame began; away from the player positive.
    void addScroll(float notches) { live_.scroll += notches; }
    void setAxis(const std::string& name, float value);
    void setButton(const std::string& name, bool down);
    /// Forgets a virtual control at once (this frame reads it as never set); unknown names are fine.
    void removeAxis(const std::string& name);
    void removeButton(const std::string& name);
    /// Presses and releases `key` within the next frame (a tap).
    void tapKey(Key key);
    /// A touch screen was found or touched; it stays so.
    void noteTouchScreen() { touchScreen_ = true; }

    // --- read ---
    bool key(Key key) const { return frame_.keys[index(key)]; }
    bool keyDown(Key key) const { return frame_.keys[index(key)] && !prev_.keys[index(key)]; }
    bool keyUp(Key key) const { return !frame_.keys[index(key)] && prev_.keys[index(key)]; }
    Vec2 pointer() const { return frame_.pointer; }
    bool pointerHeld() const { return frame_.pointerHeld; }
    bool pointerDown() const { return frame_.pointerHeld && !prev_.pointerHeld; }
    bool pointerUp() const { return !frame_.pointerHeld && prev_.pointerHeld; }
    float scroll() const { return frame_.scroll; }
    float axis(const std::string& name) const;
    bool button(const std::string& name) const;
    bool buttonDown(const std::string& name) const;
    bool touchScreen() const { return touchScreen_; }

    /// Called by the world at the start of each frame: the live state becomes this frame's,
    /// the last frame's becomes previous, and taps are released for the next frame.
    void beginFrame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    struct Snapshot {
        std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
        Vec2 pointer;
        bool pointerHeld = false;
        float scroll = 0.0f;
        std::map<std::string, float, std::less<>> axes;
        std::map<std::string, bool, std::less<>> buttons;
    };
    Snapshot live_, frame_, prev_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> tapped_{};
    bool touchScreen_ = false;
};

}  // namespace skid
