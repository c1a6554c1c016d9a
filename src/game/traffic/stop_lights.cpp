/*
 * Ramps one brake intensity up or down each frame and copies it to both lights, while LampGlow
 * turns the intensity of the Light on its own object into a lamp colour.
 */
#include "game/traffic/stop_lights.h"

#include "game/traffic/car_controller_zolto.h"
#include "platform/time.h"

namespace skid {

void StopLights::update() {
    const float brake = car ? car->brakeInput : (trafficCar ? trafficCar->brakeInput() : 0.0f);
    const float dt = Time::deltaTime();
    // A brake of 0.9 counts as released; exactly 1 is needed. From 0 to 2 at 10 per second takes
    // 0.2 s.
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

void LampGlow::awake() {
    light_ = getComponent<Light>();
    lamp_ = getComponent<MeshRenderer>();
}

void LampGlow::update() {
    Material* paint = lamp_ ? lamp_->material(0) : nullptr;
    if (!paint || !light_ || fullIntensity <= 0.0f) return;
    // Intensity 1 with a full intensity of 2 gives the colour midway between off and on.
    const Color c = Color::lerp(off, on, light_->intensity / fullIntensity);
    // The fade of the car's body reaches the lamp too: keep its alpha.
    paint->setColor({c.r, c.g, c.b, paint->color().a});
}

}  // namespace skid
