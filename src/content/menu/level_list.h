// The level list screens of the menu: the level carousel in race window 0 and the multiplayer
// host's level choice in race window 1, each a set of 3D cards before its own camera with the
// buttons, records and keys on the screen.
#pragma once

#include <vector>

#include "content/menu/level_pictures.h"
#include "content/menu/menu_parts.h"

namespace skid::content {

/// One card of the level list: what it is and the map mode it starts.
struct LevelCard {
    const char* title;
    LevelKind kind;
    int mapMode;
    Color theme;
};

/// The levels in their order on the list; card k is level number k.
const std::vector<LevelCard>& levelCards();

/// The cards' layer, seen by the list's own camera only.
inline constexpr int kLevelCardLayer = 30;

/// Fills `parts.raceWindow[0]` and `[1]` (created when the menu builder left them empty).
void buildLevelLists(MenuParts& parts);

}  // namespace skid::content
