// The story told before the first free ride: illustrated pages turned with NEXT, the last of
// which starts the game; and the main menu's high-score label.
#pragma once

#include "content/menu/menu_parts.h"

namespace skid::content {

/// The pages under the menu's canvas, opened by the main menu's STORY button in place of the
/// main buttons; their STORY MAPS button asks for the driver, then opens the story panel.
GameObject* buildStoryPages(MenuParts& parts);

/// The driver choice (`selectPersUi`) over the menu window, on the way from `pages` to the story
/// panel; its BACK returns to `pages`.
GameObject* buildDriverScreen(MenuParts& parts, GameObject& pages);

/// "HIGHSCORE : N" under the main menu's title once a high score is stored.
void buildHighScoreLabel(MenuParts& parts);

}  // namespace skid::content
