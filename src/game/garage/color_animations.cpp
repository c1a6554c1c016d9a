/*
 * Eases three colour channels towards preset values and writes them into a camera effect's curves.
 * A countdown picks the next preset entry, whose three numbers become the channel indices; every
 * update then moves each channel a little further and rebuilds the effect's lookup. Nothing
 * advances while enableChanging is false.
 */
#include "game/garage/color_animations.h"

#include <algorithm>

#include "platform/time.h"

namespace skid {

namespace {

// An index past either end of its presets holds the nearest one; no presets hold the target.
float presetAt(const std::vector<float>& presets, int index, float target) {
    if (presets.empty()) return target;
    return presets[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(presets.size()) - 1))];
}

// The velocity is carried from frame to frame by the smoothing, so each channel needs its own.
float ease(float target, const std::vector<float>& presets, int index, float& velocity, float smoothTime) {
    return mathf::smoothDamp(target, presetAt(presets, index, target), velocity, smoothTime, Time::deltaTime());
}

}  // namespace

void ColorAnimations::update() {
    if (!enableChanging) return;
    if (changeRepiat > 0.0f)
        changeRepiat -= Time::deltaTime();
    else
        nextPreset();

    redTarget = ease(redTarget, redPresets, redN, refRed, speedChange);
    greenTarget = ease(greenTarget, greenPresets, greenN, refGreen, speedChange);
    blueTarget = ease(blueTarget, bluePresets, blueN, refBlue, speedChange);
    if (!colorCorrection) return;
    // Only the curve's start moves; its end stays at 1, so dark tones shift most and full
    // brightness is unchanged.
    colorCorrection->red.keys = {{0.0f, redTarget}, {1.0f, 1.0f}};
    colorCorrection->green.keys = {{0.0f, greenTarget}, {1.0f, 1.0f}};
    colorCorrection->blue.keys = {{0.0f, blueTarget}, {1.0f, 1.0f}};
    colorCorrection->rebuildLookup();
}

void ColorAnimations::nextPreset() {
    changeRepiat = kRepeatSeconds;
    if (presetCollect.empty()) return;
    const int count = static_cast<int>(presetCollect.size());
    // Starting from -1 the first pick is entry 0; with three entries the order is 0, 1, 2, 0. A
    // number out of range also restarts at 0.
    number = (number + 1 >= 0 && number + 1 < count) ? number + 1 : 0;
    const Vec3 entry = presetCollect[static_cast<std::size_t>(number)];
    redN = static_cast<int>(entry.x);
    greenN = static_cast<int>(entry.y);
    blueN = static_cast<int>(entry.z);
}

}  // namespace skid
