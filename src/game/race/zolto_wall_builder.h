// Walls along a route, laid out when a map is built.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

namespace skid {

class Waypoints_Holder;

/// Puts a wall piece along each leg of a route: at the leg's middle, turned like the leg's first
/// waypoint and parented to it, as long as the leg.
class ZoltoWallBuilder : public Component {
public:
    Handle<Waypoints_Holder> wayholder;
    /// Template of one wall piece: a unit box along its local z.
    std::string wallMesh;
    /// Height and thickness of the pieces, m.
    float HeigthWall = 1.0f, WeightWall = 0.5f;
    /// Also close the route from its last waypoint to its first.
    bool loopWall = false;
    std::vector<Handle<GameObject>> walls;

    /// Builds the pieces (after any built before).
    void BuildWalls();
    /// Gives the existing pieces the current height and thickness.
    void ChangeSettings();
    void DeleteWalls();
};

/// The rig that carries the traffic spawn check boxes: it fastens itself to the player's car, once
/// that exists, so the boxes travel with it.
class changeBySpeed : public Behaviour {
public:
    std::vector<Handle<GameObject>> checkBoxes;
    /// Fastened to "Player" already.
    bool setedParent = false;

    void update() override;
};

}  // namespace skid
