#include "game/race/stoptime.h"

#include "game/race/rewind_events.h"
#include "game/state/config.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace skid {

void stoptime::awake() {
    Config::stopTime = this;
    globalWork = true;
    isStoping = false;
    returnStop = false;
    time = playTimeScale;
}

void stoptime::onEnable() { Config::stopTime = this; }

void stoptime::update() {
    if (returnStop) {
        isStoping = false;
        // The history recorded during slow motion or a drowning is not worth rewinding to.
        if (GameObject* rewind = GameObject::find("RewindManager"))
            if (auto* events = rewind->getComponent<RewindEvents>()) events->dropHistory();
        returnStop = false;
    }
    if (!globalWork) return;
    // At rest the time scale is left to the rest of the game (pausing, getting in and out), so
    // this component only drives it while slowing or recovering.
    if (!isStoping && time == playTimeScale && saturation == 1.0f) return;
    // Scaled frame time, so the ramp itself slows down as time slows down.
    const float step = Time::deltaTime() * speedChange;
    if (isStoping)
        slowDown(step);
    else
        recover(step);
    if (color) color->saturation = saturation;
    Time::setTimeScale(time);
}

// Each value is stepped first and clamped only in the following frame, so it overshoots its
// limit by at most one step for one frame.
void stoptime::slowDown(float step) {
    if (saturation > 0.0f) {
        saturation -= step;
        if (color) color->setEnabled(true);
    } else {
        saturation = 0.0f;
    }
    if (time > kSlowTimeScale)
        time -= step;
    else
        time = kSlowTimeScale;
}

void stoptime::recover(float step) {
    if (saturation < 1.0f) {
        saturation += step;
    } else {
        saturation = 1.0f;
        if (color) color->setEnabled(false);
    }
    if (time < playTimeScale)
        time += step;
    else
        time = playTimeScale;
}

void valueProgress1::onEnable() {
    if (playersObj) playersObj->setActive(false);
    if (!notVolumeDisable) Config::saveVolume = Config::volume;
    Config::saveMusic = Config::musicVolume;
    Config::volume = 0.0f;
    Config::musicVolume = 0.0f;
}

void valueProgress1::update() {
    drawBar();
    value = timMax > 0.0f ? tim / timMax : 1.0f;
    if (refueling) return;
    if (tim < timMax) {
        tim += Time::deltaTime();
        return;
    }
    tim = timMax;
    if (loadingText) loadingText->setActive(false);
    if (goButton) goButton->setActive(true);
    refueling = true;
}

void valueProgress1::onDisable() {
    refueling = false;
    tim = 0.0f;
    if (loadingText) loadingText->setActive(true);
    if (goButton) goButton->setActive(false);
    value = 0.0f;
    drawBar();
}

void valueProgress1::drawBar() {
    if (!bar) return;
    Transform& t = bar->transform();
    Vec3 position = t.localPosition();
    position.x = coeficientPos + maxo * value;
    t.setLocalPosition(position);
    Vec3 scale = t.localScale();
    scale.x = value;
    t.setLocalScale(scale);
}

void valueProgress1::GO() {
    Ads::showInterstitial();
    SceneManager::loadScene(SceneManager::activeSceneIndex());
}

}  // namespace skid
