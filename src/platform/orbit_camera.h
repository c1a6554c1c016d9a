// A camera that orbits a target at a distance; dragging the pointer turns it around.
#pragma once

#include "platform/object.h"

namespace skid {

class OrbitCamera : public Behaviour {
public:
    Handle<GameObject> target;
    float distance = 5.0f;          ///< from the look point, m
    float lookHeight = 1.5f;        ///< look point above the target, m
    float yawDegrees = 0.0f;        ///< around the target, 0 looks along +z
    float pitchDegrees = 15.0f;     ///< above the horizon
    float minPitch = -10.0f, maxPitch = 70.0f;
    float dragDegreesPerPixel = 0.25f;

    void lateUpdate() override;

protected:
    /// Frames in which this holds skip the drag step (the camera still follows its target);
    /// a drag held through them goes on from where the pointer is then, without a jump.
    virtual bool controlPaused() const { return false; }

private:
    Vec2 lastPointer_;
    bool dragging_ = false;
};

}  // namespace skid
