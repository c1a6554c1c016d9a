// The builders of the menu's screens, called by buildMenuScene in this order.
#pragma once

#include "content/menu/menu_parts.h"

namespace skid::content {

/// The daily reward window under `root`.
void buildRewardWindow(MenuParts& parts, Transform& root);
/// The main buttons, the game-type and single-player screens, the story panel and the credits.
void buildMainScreens(MenuParts& parts);
/// The how-to-play card (`PreGameUI`) beside the menu window; its Continue leads into the hall.
void buildPreGame(MenuParts& parts);
/// The notice (`fineAdd`) that FREE COINS opens when no rewarded video can be shown.
void buildFreeCoinsNotice(MenuParts& parts);

}  // namespace skid::content
