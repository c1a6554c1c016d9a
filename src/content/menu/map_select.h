// The map selector screen of the menu: one card per area of the free-ride world with its sketch,
// its price in coins and gems and its buy or play buttons, browsed with NEXT and PREV.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"

namespace skid {
class SelectMap;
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

struct MenuParts;

/// Fills the menu's map-choice window with a card per area, browsed with PREV and NEXT, and
/// returns the selector (its openSelect stands in for the game-type screen's MAPS).
SelectMap* buildMapSelect(MenuParts& parts, const MapSelectValues& values = {});

}  // namespace skid::content
