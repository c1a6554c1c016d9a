#include "game/traffic/stop_lights.h"

#include "game/traffic/car_controller_zolto.h"
#include "platform/time.h"

namespace skid {

void StopLights::update() {
    const float brake = car ? car->brakeInput : (trafficCar ? trafficCar->brakeInput() : 0.0f);
    const float dt = Time::deltaTime();
    if (brake == 1.0f) {
        if (intensity < maxIntensity)
            intensity += speedAdd * dt;
        else
            intensity = maxIntensity;
    } else if (intensity > 0.0f) {
        intensity -= speedMinus * dt;
    } else {
        intensity = 0.0f;
    }
    if (lightRigt) lightRigt->intensity = intensity;
    if (lightLeft) lightLeft->intensity = intensity;
}

}  // namespace skid
