// The garage hall: a lit room with the sixteen display cars on their stands, the main display
// spot, the walking figure with its car detector, and the showroom spot of the car window.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

/// Sizes and places of the hall, in metres.
struct HallValues {
    Vec2 halfSizeM{22.0f, 17.0f};  // floor half extents along x and z
    float wallHeightM = 7.0f;
    float tileM = 2.0f;
    float standHeightM = 0.25f;
    /// Margin of a display car's trigger around its body.
    float triggerMarginM = 0.6f;
    /// The main display spot, in front of the figure's start.
    Vec3 mainSpot{0.0f, 0.0f, 2.0f};
    /// Rows of stands: the back row faces the entrance, the front row faces the back.
    float backRowZ = 12.0f, frontRowZ = -13.0f;
    float standSpacingM = 5.0f;
    Vec3 walkerStart{0.0f, 0.0f, -3.5f};
    /// Where the car window's showroom car stands, well away from the hall.
    Vec3 showroomSpot{0.0f, 0.0f, -200.0f};
    /// Keeps the figure this far from the walls.
    float wallClearanceM = 1.0f;
};

/// What the garage's components are wired to.
struct Hall {
    /// Display car of each regular car id, "Car1".."Car16".
    std::vector<Transform*> displayCars;
    GameObject* walker = nullptr;    // "Player": the walking figure
    GameObject* detector = nullptr;  // "CarDetector": carries the catalogue
    GameObject* camera = nullptr;    // "HallCamera"
    Transform* showroomSpot = nullptr;
};

/// Builds the hall; the display car of id `mainCar` stands on the main spot.
Hall buildHall(const HallValues& values, int mainCar);

/// The showroom car of every car id at `spot`, all hidden.
std::vector<GameObject*> buildShowroomCars(Transform& spot);

}  // namespace skid::content
