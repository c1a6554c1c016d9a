/*
 * Builds the garage's interface objects from one base step: an object is created under a parent,
 * given a RectTransform and placed at a corner. Panels, labels, buttons and the colour ring add
 * their components to that object and return the part a caller goes on to wire. Nothing is kept
 * here between calls; the scene's objects hold the result.
 */
#include "content/garage/garage_ui.h"

#include "content/scene_parts.h"
#include "platform/color_picker.h"

namespace skid::content::garage_ui {

GameObject* placed(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size) {
    GameObject* go = child(name, parent);
    go->addComponent<RectTransform>()->place(corner, position, size);
    return go;
}

GameObject* panel(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, Color color) {
    GameObject* go = placed(name, parent, corner, position, size);
    auto* image = go->addComponent<UiImage>();
    image->color = color;
    // Decoration must not take the pointer, or a panel laid over a button would swallow its
    // clicks.
    image->raycastTarget = false;
    return go;
}

Text* label(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size,
            const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    auto* t = placed(name, parent, corner, position, size)->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    return t;
}

Button* button(const std::string& name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size,
               const std::string& caption, Color color, std::function<void()> onClick) {
    const Look look;
    GameObject* go = placed(name, parent, corner, position, size);
    auto* image = go->addComponent<UiImage>();
    image->color = color;
    auto* b = go->addComponent<Button>();
    b->targetGraphic = image;
    // An empty function is not added as a listener, because calling one would throw
    // std::bad_function_call.
    if (onClick) b->addListener(std::move(onClick));
    auto* text = label("Label", go->transform(), kCentre, {}, size, caption, look.buttonSize);
    text->bold = true;
    return b;
}

ColorPicker* colourRing(Transform& parent, Vec2 corner, Vec2 position, float side) {
    GameObject* ringObject = placed("Ring", parent, corner, position, {side, side});
    auto* picker = ringObject->addComponent<ColorPicker>();
    picker->ring = ringObject->addComponent<UiImage>();
    // Half the side keeps the square inside the ring: with a side of 200 its corners lie about 71
    // from the centre, against an outer radius of 100.
    GameObject* squareObject = placed("Square", ringObject->transform(), kCentre, {}, {side * 0.5f, side * 0.5f});
    picker->square = squareObject->addComponent<UiImage>();
    // Each marker is a child of the surface it moves on, and as a panel it lets a drag reach that
    // surface.
    picker->ringMarker = panel("RingMarker", ringObject->transform(), kCentre, {}, {14, 14}, Color::white())->getComponent<RectTransform>();
    picker->squareMarker = panel("SquareMarker", squareObject->transform(), kCentre, {}, {12, 12}, Color::black())->getComponent<RectTransform>();
    return picker;
}

void shortcut(GameObject& screen, Key key, const std::string& virtualButton, std::vector<Button*> buttons) {
    // Every call adds a component of its own, so one screen can carry several keys.
    auto* keys = screen.addComponent<KeyShortcut>();
    keys->key = key;
    keys->virtualButton = virtualButton;
    for (Button* b : buttons) keys->buttons.emplace_back(b);
}

}  // namespace skid::content::garage_ui
