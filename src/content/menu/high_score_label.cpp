#include "content/menu/story_pages.h"

#include "content/menu/menu_look.h"
#include "game/menu/high_score_menu.h"

namespace skid::content {

using namespace menu_ui;

void buildHighScoreLabel(MenuParts& parts) {
    // Under the title; empty until a high score is stored.
    Text* text = label("HighScore", parts.mainButtons->transform(), kTop, {0, -140}, {600, 34}, "", 26,
                       TextAnchor::MiddleCenter, MenuLook{}.title);
    text->gameObject().addComponent<HighScoreMenu>()->text = text;
}

}  // namespace skid::content
