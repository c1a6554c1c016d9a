// The switch between the three driving-control layouts: buttons, tilt and steering wheel.
#pragma once

#include "platform/object.h"
#include "platform/vehicle.h"

namespace skid {

class changeControls : public Behaviour {
public:
    // --- scene references ---
    Handle<GameObject> tiltControls, butControls, wheelControls;
    /// The vehicle package's on-screen control panel, which stores the choice under "Controls".
    Handle<VehicleControlPanel> controls;
    /// The nitro button, and its local positions beside the buttons/tilt and beside the wheel.
    Handle<GameObject> nitro;
    Vec3 pos1, pos2;

    // --- state ---
    bool controlTilit = false;
    bool controlWheel = false;
    /// 0 buttons, 1 tilt, 2 steering wheel.
    int controlsType = 0;

    /// The layout button: buttons, tilt, wheel, buttons...
    void ChangeControls();

    void awake() override;

private:
    void applyLayout();
    void placeNitro();
};

}  // namespace skid
