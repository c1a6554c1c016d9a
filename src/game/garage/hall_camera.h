// The garage's third-person camera: behind the walking figure, turning with it.
#pragma once

#include "platform/object.h"

namespace skid {

class HallCamera : public Behaviour {
public:
    Handle<Transform> target;
    float distanceM = 5.5f;      ///< behind the look point
    float lookHeightM = 1.4f;    ///< look point above the figure's feet
    float pitchDegrees = 14.0f;  ///< above the horizon
    float turnSeconds = 0.35f;   ///< time to take up most of a turn of the figure

    void start() override;
    void lateUpdate() override;

private:
    void place();
    float yawDegrees_ = 0.0f;
};

}  // namespace skid
