// Pieces the menu's screens are made of: full-screen windows with a title, a column of buttons,
// the keys line and the focus that walks them.
#pragma once

#include <string>

#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/main_menu.h"

namespace skid::content::menu_ui {

using namespace garage_ui;

struct MenuLook {
    Color window{0.04f, 0.06f, 0.11f, 0.86f};
    Color dim{0.0f, 0.0f, 0.0f, 0.55f};
    Color title = Color::fromBytes(255, 210, 70);
    Color back = Color::fromBytes(90, 96, 112);
    Color coins = Color::fromBytes(196, 132, 20);
    Vec2 buttonSize{380.0f, 48.0f};
    float buttonStep = 54.0f;
    static constexpr const char* kKeys = "ARROWS / D-PAD choose    ENTER / A select    ESC / B back";
};

/// A stretched window that catches the pointer, with its title at the top; hidden when `shown` is false.
GameObject* window(const std::string& name, Transform& parent, const std::string& title, bool shown = false);
/// Button `row` of a column centred on the window, counted from the top.
Button* columnButton(Transform& parent, int row, const std::string& name, const std::string& caption, Color color,
                     std::function<void()> onClick);
/// The bottom-left "BACK  [ESC]" button.
Button* backButton(Transform& parent, std::function<void()> onClick);
/// Arrows, Enter and the back key over the window's buttons, and the keys line under them.
FocusNavigator* navigate(GameObject& screen, Button* back, Button* first = nullptr);

/// Calls `handler` on the menu while it exists.
template <class... Args>
std::function<void()> on(MainMenu& menu, void (MainMenu::*handler)(Args...), Args... args) {
    Handle<MainMenu> alive(&menu);
    return [alive, handler, args...] {
        if (alive) (alive.get()->*handler)(args...);
    };
}

}  // namespace skid::content::menu_ui
