// Small builders for the garage's screens: placed panels, labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {
class ColorPicker;
}

namespace skid::content::garage_ui {

// Corners and edges of a parent, as anchor-and-pivot points.
inline constexpr Vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f}, kBottom{0.5f, 0.0f}, kBottomRight{1.0f, 0.0f};

/// The garage's colours and sizes.
struct Look {
    Color panel{0.05f, 0.07f, 0.12f, 0.72f};
    Color button = Color::fromBytes(40, 120, 220);
    Color buyButton = Color::fromBytes(40, 170, 80);
    Color gemButton = Color::fromBytes(150, 70, 210);
    Color text = Color::white();
    Color gold = Color::fromBytes(255, 210, 70);
    Color gem = Color::fromBytes(200, 140, 255);
    Color levelGreen = Color::fromBytes(110, 230, 120);
    int titleSize = 40;
    int buttonSize = 26;
    int readoutSize = 28;
};

/// An object under `parent` placed at `corner` of it.
GameObject* placed(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size);
/// A plain coloured panel that lets the pointer through.
GameObject* panel(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, Color color);
Text* label(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size,
            const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
            Color color = Color::white());
/// A coloured button with a centred caption; `onClick` may be empty, for listeners added later.
Button* button(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size,
               const std::string& caption, Color color, std::function<void()> onClick);
/// A button that calls `handler` on `target` while it exists.
template <class T>
Button* button(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size,
               const std::string& caption, Color color, T& target, void (T::*handler)()) {
    Handle<T> alive(&target);
    return button(name, parent, corner, position, size, caption, color, [alive, handler] {
        if (alive) (alive.get()->*handler)();
    });
}
/// A colour picker "Ring" of `side` units with its saturation and value "Square" inside.
ColorPicker* colourRing(Transform& parent, Vec2 corner, Vec2 position, float side);
/// A key (and pad button) that clicks the first shown of `buttons`, on `screen`.
void shortcut(GameObject& screen, Key key, const std::string& virtualButton, std::vector<Button*> buttons);

}  // namespace skid::content::garage_ui
