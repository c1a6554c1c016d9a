/*
 * Builds the window that asks for the story's driver. Each driver has a button and an arrow key
 * leading to the MainMenu's handler, and the back button returns to the given pages. The window is
 * stored in both the MainMenu and the MenuParts.
 */
#include "content/menu/story_pages.h"

#include "content/menu/menu_look.h"

namespace skid::content {

using namespace menu_ui;

GameObject* buildDriverScreen(MenuParts& parts, GameObject& pages) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    GameObject* w = window("SelectPersUi", parts.menuWindow->transform(), "WHO DRIVES THE STORY?");
    Transform& t = w->transform();
    label("About", t, kCentre, {0, 110}, {900, 40}, "The driver you choose is the one who walks when you leave the car.", 26);
    Button* man = button("Man", t, kCentre, {-150, 0}, {260, 64}, "MAN  [<-]", look.button, on(menu, &MainMenu::selectedMan));
    Button* woman =
        button("Woman", t, kCentre, {150, 0}, {260, 64}, "WOMAN  [->]", look.button, on(menu, &MainMenu::selectedWoman));
    // The back action runs after this function has returned, so it holds handles and checks each
    // object before using it.
    Handle<GameObject> self(w), book(&pages);
    Button* back = backButton(t, [self, book] {
        if (self) self->setActive(false);
        if (book) book->setActive(true);
    });
    navigate(*w, back, man);
    shortcut(*w, Key::Left, "", {man});
    shortcut(*w, Key::Right, "", {woman});
    menu.selectPersUi = w;
    parts.selectPersUi = w;
    return w;
}

}  // namespace skid::content
