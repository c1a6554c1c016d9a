// The first visit of the driving map plays the tutorial; later visits go straight to the game.
#pragma once

#include "platform/object.h"

namespace skid {

/// Both objects start inactive; the choice activates one of them when this is created.
class previewOne : public Behaviour {
public:
    Handle<GameObject> tutorial, game;

    void awake() override;
};

}  // namespace skid
