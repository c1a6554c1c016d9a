// The game's rule for the map's swipe recogniser: swipes count only while the stunt controls
// say the car flies in swipe mode and no rewind is running.
#pragma once

#include "platform/object.h"

namespace skid {

class ExampleScene;

/// Next to the SwipeController on "SwipeController"; installs itself as its gate.
class SwipeGate : public Behaviour {
public:
    /// The stunt controls whose `inAir` opens the gate.
    Handle<ExampleScene> example;

    /// The recogniser may read the pointer in this frame.
    bool allows() const;

    void awake() override;
};

}  // namespace skid
