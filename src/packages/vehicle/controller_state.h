// What a controller keeps between physics steps, shared by the files that make up the car.
#pragma once

#include "platform/physics.h"
#include "platform/vehicle.h"
#include "powertrain.h"
#include "vehicle_sounds.h"

namespace skid {

struct ControllerState {
    Handle<Rigidbody> body;
    bool wheelsReady = false;  // four wheels found under "Wheel Colliders"
    float wheelbaseMeters = 2.5f;
    float steerDegrees = 0.0f;
    Gearing gearing;
    GearboxState gearbox;
    float overturnedSeconds = 0.0f;
    /// The body touched something solid in the last physics step.
    bool bodyTouching = false;
    VehicleSounds sounds;

    /// Counts the time the car lies over and rights it after 3 s (or lets the game do it).
    static void stepAutoReset(VehicleController& car, float dt);
};

}  // namespace skid
