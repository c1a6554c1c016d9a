/*
 * Makes the common pieces of the menu's screens, so that each has the same backdrop, button
 * column, BACK button and keys line. A screen is built by making the window, then its buttons, and
 * then passing those to navigate.
 */
#include "content/menu/menu_look.h"

namespace skid::content::menu_ui {

GameObject* window(const std::string& name, Transform& parent, const std::string& title, bool shown) {
    const MenuLook look;
    GameObject* w = child(name, parent);
    w->addComponent<RectTransform>()->stretch();
    w->addComponent<UiImage>()->color = look.window;
    if (!title.empty()) label("Title", w->transform(), kTop, {0, -84}, {900, 60}, title, 44, TextAnchor::MiddleCenter, look.title)->bold = true;
    w->setActive(shown);
    return w;
}

Button* columnButton(Transform& parent, int row, const std::string& name, const std::string& caption, Color color,
                     std::function<void()> onClick) {
    const MenuLook look;
    // Row 0 sits at -150 and row 3 at -150 - 54 * 3 = -312; buttons 48 high on a step of 54 leave
    // gaps of 6.
    return button(name, parent, kTop, {0, -150 - look.buttonStep * static_cast<float>(row)}, look.buttonSize, caption,
                  color, std::move(onClick));
}

Button* backButton(Transform& parent, std::function<void()> onClick) {
    return button("Back", parent, kBottomLeft, {24, 24}, {220, 56}, "BACK  [ESC]", MenuLook{}.back, std::move(onClick));
}

FocusNavigator* navigate(GameObject& screen, Button* back, Button* first) {
    auto* keys = screen.addComponent<FocusNavigator>();
    keys->back = back;
    keys->first = first;
    label("Keys", screen.transform(), kBottom, {0, 30}, {760, 28}, MenuLook::kKeys, 18);
    return keys;
}

}  // namespace skid::content::menu_ui
