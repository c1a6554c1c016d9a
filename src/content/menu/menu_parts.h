// The menu's parts in the "Garages" scene that its screens are built on and wired to. The main
// menu builder makes them; the level list, the map selector and the story pages add to them.
#pragma once

#include <vector>

#include "content/garage/garage_parts.h"
#include "platform/object.h"

namespace skid::content {

struct MenuParts {
    GarageParts* garage = nullptr;        // the hall, its canvas, `MainMenu` and the sound player
    Transform* canvas = nullptr;          // "MenuCanvas": every menu screen sits under it
    GameObject* menuWindow = nullptr;     // the main menu window with the main buttons
    GameObject* typeMap = nullptr;        // single player or multiplayer
    GameObject* typeSingle = nullptr;     // the single-player mode screen
    std::vector<GameObject*> raceWindow;  // [0] the level list, [1] the multiplayer level list
    GameObject* story = nullptr;          // the story panel with the story-map buttons
};

}  // namespace skid::content
