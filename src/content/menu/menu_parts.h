// The menu's parts in the "Garages" scene that its screens are built on and wired to. The main
// menu builder makes them; the level list, the map selector and the story pages add to them.
#pragma once

#include <vector>

#include "content/garage/garage_parts.h"
#include "platform/object.h"

namespace skid {
class Button;
class PreCloseScreen;
}

namespace skid::content {

struct MenuParts {
    GarageParts* garage = nullptr;        // the hall, its canvas, `MainMenu` and the sound player
    Transform* canvas = nullptr;          // "MenuCanvas": every menu screen sits under it
    Transform* menuRoot = nullptr;        // "MenuRoot": shown once the first-start screen is passed
    GameObject* rewardWindow = nullptr;   // the daily reward, on the first visit in a process
    GameObject* menuWindow = nullptr;     // the main menu window with the main buttons
    GameObject* mainButtons = nullptr;    // `menuCanvas`: hidden while a screen stands in for it
    GameObject* typeMap = nullptr;        // single player or multiplayer
    GameObject* typeSingle = nullptr;     // the single-player mode screen
    GameObject* stuntDrive = nullptr;     // the stunt-drive panel of the single-player screen
    // [0] the level list, [1] the multiplayer level list: made by the level list's builder.
    std::vector<GameObject*> raceWindow;
    // Windows for their builders to fill: a stretched panel under `menuWindow` with a title, a
    // "BACK  [ESC]" button and a FocusNavigator whose `back` is that button.
    std::vector<GameObject*> selectMap;   // [0] the map selector, opened with openChoose(0)
    // Beside `menuWindow` (`menuUI`) under the root, since the driver choice hides that window.
    GameObject* story = nullptr;          // the story panel with the story-map buttons
    GameObject* selectPersUi = nullptr;   // the driver choice on the way from the pages to `story`
    GameObject* credits = nullptr;
    GameObject* exitScreen = nullptr;     // `PreClose`
    PreCloseScreen* preClose = nullptr;   // the back key's exit screen over the main buttons
    GameObject* loading = nullptr;        // `LoadingUI`
    GameObject* preGame = nullptr;        // `PreGameUI`: the how-to-play card
    GameObject* fineAdd = nullptr;        // the free-coins notice over the main buttons
    Button* mapsButton = nullptr;         // "MAPS" on the game-type screen: openChoose(0)
};

/// Builds the menu's screens over the garage and wires them to its `MainMenu`.
MenuParts buildMenuScene(GarageParts& garage);

}  // namespace skid::content
