#include "game/stunts/time_preview.h"

#include <algorithm>

#include "platform/time.h"

namespace skid {

void TimePREVIEW::update() {
    // Scaled frame time: the ramps and the countdowns slow down with the clock they drive.
    const float dt = Time::deltaTime();
    if (stopNow)
        pulse(dt);
    else
        recover(dt);
}

// Each ramp stops at its limit: a long frame that overshot to a time scale of 0 would stop the
// countdown that ends the pulse, and the preview would hang.
void TimePREVIEW::pulse(float dt) {
    const float scale = Time::timeScale();
    if (scale > kSlowestTimeScale) Time::setTimeScale(std::max(kSlowestTimeScale, scale - dt * addSpeed));
    if (colorCorrect && colorCorrect->saturation > 0.0f)
        colorCorrect->saturation = std::max(0.0f, colorCorrect->saturation - dt * kSaturationPerSecond);
    inEffect -= dt;
    if (inEffect > 0.0f) return;
    stopNow = false;
    inEffect = kPulseSeconds;
}

void TimePREVIEW::recover(float dt) {
    const float scale = Time::timeScale();
    if (scale < 1.0f) Time::setTimeScale(std::min(1.0f, scale + dt * addSpeed));
    if (colorCorrect && colorCorrect->saturation < 1.0f)
        colorCorrect->saturation = std::min(1.0f, colorCorrect->saturation + dt * kSaturationPerSecond);
    repiatEffect -= dt;
    if (repiatEffect > 0.0f) return;
    stopNow = true;
    repiatEffect = kPulseGapSeconds;
}

}  // namespace skid
