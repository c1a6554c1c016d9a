// The periodic slow-motion pulse of preview scenes: every few seconds game time dips towards a
// tenth and the picture loses its colour for a moment, then both come back.
#pragma once

#include "platform/effects.h"
#include "platform/object.h"

namespace skid {

class TimePREVIEW : public Behaviour {
public:
    /// The pulse slows time down to this scale.
    static constexpr float kSlowestTimeScale = 0.1f;
    /// Saturation change per game second, both ways.
    static constexpr float kSaturationPerSecond = 7.0f;
    /// Game seconds a pulse lasts, and between the end of one and the start of the next.
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseGapSeconds = 5.0f;

    // --- scene values ---
    Handle<ColorCorrectionEffect> colorCorrect;
    /// Time scale change per game second, both ways.
    float addSpeed = 1.0f;

    // --- state ---
    /// Game seconds until the next pulse; the first one comes after 2.
    float repiatEffect = 2.0f;
    /// Game seconds left of the running pulse.
    float inEffect = kPulseSeconds;
    /// A pulse is running.
    bool stopNow = false;

    void update() override;

private:
    void pulse(float dt);
    void recover(float dt);
};

}  // namespace skid
