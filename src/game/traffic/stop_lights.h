// Brake lights: they brighten while the car brakes fully and fade when it lets go.
#pragma once

#include "platform/object.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace skid {

class CarControllerZolto;

class StopLights : public Behaviour {
public:
    Handle<Light> lightRigt, lightLeft;
    /// The car's controller: the vehicle package's, or else the traffic car's own.
    Handle<VehicleController> car;
    Handle<CarControllerZolto> trafficCar;
    float maxIntensity = 2.0f;
    /// Rise and fall of the intensity per second.
    float speedAdd = 10.0f, speedMinus = 6.0f;
    float intensity = 0.0f;

    void update() override;
};

}  // namespace skid
