// Needle speedometer and tachometer of the driving screen.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid {

class SelectCar;

/// Turns each needle about its local z axis between its two angles as the car's speed and
/// revolutions go from 0 to their maxima; beyond a maximum the needle stays at its end angle.
class SpeedPanel : public Behaviour {
public:
    // --- scene values ---
    /// The car read each frame; while `moveon` is set, the car it drives instead.
    Handle<VehicleController> car;
    Handle<SelectCar> moveon;
    Handle<Transform> speedNeedle, tachoNeedle;
    /// Digital read-out beside the dials: the speed in whole km/h.
    Handle<Text> speedText;
    bool workSpeedometr = true;
    bool workTachometr = true;
    /// Needle angles at 0 and at the maximum, degrees about local z; either may be the larger.
    float minSpeedAngle = 0.0f, maxSpeedAngle = 240.0f;
    float minTachoAngle = 0.0f, maxTachoAngle = 240.0f;
    /// Speed at the end of the dial, km/h; revolutions at the end of the dial, rpm.
    float maxSpeed = 240.0f;
    float maxRPM = 8000.0f;

    void awake() override;
    void update() override;

private:
    float speedRange_ = 0.0f;
    float revRange_ = 0.0f;
};

}  // namespace skid
