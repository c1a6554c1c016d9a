// The walking character the player chose: the man or the woman takes the reach trigger, the
// third-person camera and the blob shadow, and only that one is shown.
#pragma once

#include "platform/object.h"

namespace skid {

class HallCamera;
class shadowPlayer;

/// Both figures start hidden; the choice in Config::isMan shows one at creation.
class SelectCharacter : public Behaviour {
public:
    Handle<GameObject> Man, Girl;
    /// The reach trigger that finds the cars near the figure.
    Handle<Transform> checkCar;
    Handle<HallCamera> cam;
    Handle<shadowPlayer> shadow;
    /// The figure in use.
    Handle<GameObject> selected;

    void awake() override;
};

}  // namespace skid
