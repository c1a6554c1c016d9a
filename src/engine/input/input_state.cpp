/*
 * Keys, pointer, axes and buttons are written into a live snapshot, which beginFrame copies into
 * the frame snapshot that the reads use. A value set during a frame therefore shows only after the
 * next beginFrame, while removing a control takes effect at once.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace skid {

void InputState::setKey(Key key, bool down) { live_.keys[index(key)] = down; }

void InputState::tapKey(Key key) {
    live_.keys[index(key)] = true;
    tapped_[index(key)] = true;
}

void InputState::setPointer(Vec2 position, bool held) {
    live_.pointer = position;
    live_.pointerHeld = held;
}

void InputState::setAxis(const std::string& name, float value) { live_.axes[name] = std::clamp(value, -1.0f, 1.0f); }
void InputState::setButton(const std::string& name, bool down) { live_.buttons[name] = down; }

void InputState::removeAxis(const std::string& name) {
    live_.axes.erase(name);
    frame_.axes.erase(name);
}

void InputState::removeButton(const std::string& name) {
    live_.buttons.erase(name);
    // This copy becomes prev_ at the next beginFrame, so erasing it lets a button set again count
    // as freshly pressed.
    frame_.buttons.erase(name);
    prev_.buttons.erase(name);
}

float InputState::axis(const std::string& name) const {
    auto it = frame_.axes.find(name);
    return it == frame_.axes.end() ? 0.0f : it->second;
}

bool InputState::button(const std::string& name) const {
    auto it = frame_.buttons.find(name);
    return it != frame_.buttons.end() && it->second;
}

bool InputState::buttonDown(const std::string& name) const {
    auto prev = prev_.buttons.find(name);
    return button(name) && !(prev != prev_.buttons.end() && prev->second);
}

void InputState::beginFrame() {
    // The old frame must be saved before live_ replaces it. Clearing taps afterwards leaves them
    // down in frame_ for this frame only.
    prev_ = std::move(frame_);
    frame_ = live_;
    live_.scroll = 0.0f;  // notches count in the one frame they came in
    for (std::size_t i = 0; i < tapped_.size(); ++i)
        if (tapped_[i]) live_.keys[i] = tapped_[i] = false;
}

}  // namespace skid
