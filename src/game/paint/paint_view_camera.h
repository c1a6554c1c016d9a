// The paint screen's orbiting camera: it holds still while a stroke is open or the pointer is
// over the UI, so painting never turns it and dragging a slider never orbits it.
#pragma once

#include "platform/orbit_camera.h"

namespace skid {

class PaintViewCamera : public OrbitCamera {
protected:
    bool controlPaused() const override;
};

}  // namespace skid
