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

/// Shows the light on its object as the colour of the lamp's mesh there, so that a lamp is seen
/// lit where lights are not drawn.
class LampGlow : public Behaviour {
public:
    Color off = Color::fromBytes(90, 10, 10);
    Color on = Color::fromBytes(255, 60, 40);
    /// The intensity that shows `on` fully.
    float fullIntensity = 2.0f;

    void awake() override;
    void update() override;

private:
    Handle<Light> light_;
    Handle<MeshRenderer> lamp_;
};

}  // namespace skid
