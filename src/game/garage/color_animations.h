// The slow shift of the garage light: cycles a camera's curves through preset shadow lifts.
#pragma once

#include <vector>

#include "platform/effects.h"

namespace skid {

/// Every `changeRepiat` seconds picks the next entry of `presetCollect`, whose x, y and z index
/// the red, green and blue presets, and eases each channel's curve start towards its preset.
class ColorAnimations : public Behaviour {
public:
    static constexpr float kRepeatSeconds = 10.0f;

    Handle<ColorCurvesEffect> colorCorrection;
    bool enableChanging = false;
    /// Per entry: the indices into redPresets, greenPresets and bluePresets.
    std::vector<Vec3> presetCollect;
    /// Output of each channel at black (0 leaves it as it is).
    std::vector<float> redPresets, greenPresets, bluePresets;
    float speedChange = 3.0f;  ///< smoothing time, s

    float changeRepiat = kRepeatSeconds;  ///< s to the next entry
    int number = -1;                      ///< entry of presetCollect in use
    int redN = 0, greenN = 0, blueN = 0;
    float redTarget = 0.0f, greenTarget = 0.0f, blueTarget = 0.0f;
    float refRed = 0.0f, refGreen = 0.0f, refBlue = 0.0f;

    void update() override;

private:
    void nextPreset();
};

}  // namespace skid
