// Plain tags that tell the rest of the game what a car or an item object is.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// Car ids 0..15 are the regular cars (paint, discs, spoiler); from here on unique vehicles.
inline constexpr int kFirstUniqueVehicle = 16;

/// On every car: which catalogue car it is and the role it plays.
class carID : public Component {
public:
    int id = 0;                // catalogue number (0-15 regular cars, 16+ unique vehicles)
    bool isParked = false;     // a parked car the player may take over
    bool isPlayerCar = false;  // the player's own car
};

/// On the item objects of the items menu.
class IDObj : public Component {
public:
    int firstId = 0;  // identity as placed in the scene
    int ID = 0;
    Color ColorObj = Color::white();  // tints the item's name in the menu
};

}  // namespace skid
