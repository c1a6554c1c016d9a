// A label that rises for a moment and then removes itself: the stunt labels and the level-up
// banner are built with one on their root.
#pragma once

#include "platform/object.h"

namespace skid {

class FloatingLabel : public Behaviour {
public:
    /// Upward speed in the parent's units (HUD units) per second.
    float risePerSecond = 60.0f;
    /// Seconds from creation until the label is destroyed.
    float lifeSeconds = 1.5f;

    void awake() override;
    void update() override;
};

}  // namespace skid
