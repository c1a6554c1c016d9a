// The garage scene's parts that its screens are built on and wired to. The hall, the catalogue
// and the car window build them; the wheel, spoiler, colour, upgrade and item screens add to
// them (see buildGarageScreens).
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {
class Button;
class MainMenu;
class checkCar;
class sfxPlay;
}  // namespace skid

namespace skid::content {

struct GarageParts {
    Transform* canvas = nullptr;         // "GarageCanvas": every garage screen sits under it
    GameObject* menuUi = nullptr;        // "GaragePanel": the hall's panel, hidden by the screens
    GameObject* castomization = nullptr; // "CustomiseUI": entries to the wheel, spoiler and colour screens
    GameObject* spoilerUI = nullptr;     // "SpoilerUI": filled by the spoiler selector
    GameObject* spoilerCam = nullptr;    // "SpoilerCamera": the spoiler screen's camera, inactive
    GameObject* walker = nullptr;        // "Player"
    GameObject* hallCamera = nullptr;    // "HallCamera"
    Button* enterButton = nullptr;       // "DRIVE": shown for an owned car
    Button* paintButton = nullptr;       // shown for an owned car; inactive until paint mode exists
    Button* upgradeButton = nullptr;     // shown for an owned car; opens the upgrade window
    MainMenu* menu = nullptr;
    checkCar* check = nullptr;
    sfxPlay* sfx = nullptr;
    /// The hall's display car of each regular car id.
    std::vector<Transform*> displayCars;
};

}  // namespace skid::content
