// Walking the garage with the mouse or a touch: a click on a display car walks the figure up to
// the car's front, a click on the floor walks it there.
#pragma once

#include "platform/object.h"

namespace skid {

class Camera;

/// On the walking figure, beside its keyboard and stick walking, which takes over at once.
class WalkToClick : public Behaviour {
public:
    Handle<Camera> view;              ///< the camera the player clicks through
    float walkSpeed = 3.5f;           ///< m/s
    float turnDegreesPerSecond = 360.0f;
    float standOffM = 3.2f;           ///< stop this far in front of a clicked car
    float arriveM = 0.15f;            ///< close enough to the spot
    float clickSlopPx = 12.0f;        ///< a press that moved further is a drag, not a click

    bool walking() const { return walking_; }
    /// Sets off towards `spot` on the floor.
    void walkTo(Vec3 spot);
    void update() override;

private:
    void takeClick(Vec2 pointer);
    Vec3 target_;
    Vec2 pressedAt_;
    bool pressOnScene_ = false;
    bool walking_ = false;
};

}  // namespace skid
