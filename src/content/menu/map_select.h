// The map selector screen of the menu: one card per area of the free-ride world with its sketch,
// its price in coins and gems and its buy or play buttons, browsed with NEXT and PREV.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"

namespace skid {
class MainMenu;
class SelectMap;
class sfxPlay;
}  // namespace skid

namespace skid::content {

/// What each area's card says and costs (scene values).
struct MapCard {
    std::string name;
    std::string blurb;
    int coins = 0;
    int gems = 0;
};

struct MapSelectValues {
    std::array<MapCard, 6> cards{{
        {"JUMP PARK", "The jump and the open ground in the middle of the old town.", 5000, 500},
        {"BUILD CITY", "The building site on the west side of the outer ring.", 15000, 1500},
        {"RED CITY", "The north side of the outer ring, past the avenue's end.", 20000, 2000},
        {"OLD TOWN", "The ring road with the jump, the drift bowl and the lake.", 0, 0},
        {"STADIUM", "Floodlit stands on the east side of the outer ring.", 30000, 3000},
        {"HARBOUR", "The long south side of the outer ring.", 40000, 4000},
    }};
    /// The card shown first: the area every player owns.
    int firstCard = 3;
};

struct GarageParts;
struct MenuParts;

/// "SelectMapUI" under `canvas`, standing in for `replaces` while open; plays areas through
/// `menu`'s free ride. Returns the selector, whose openSelect shows it.
SelectMap* buildMapSelect(Transform& canvas, GameObject& replaces, MainMenu& menu, sfxPlay* sfx,
                          const MapSelectValues& values = {});
/// The same on the menu's canvas, standing in for its main window.
SelectMap* buildMapSelect(MenuParts& parts, const MapSelectValues& values = {});
/// The same standing in for the garage hall's panel, opened by its "MAPS  [M]" button.
SelectMap* buildMapSelect(GarageParts& parts, const MapSelectValues& values = {});

}  // namespace skid::content
