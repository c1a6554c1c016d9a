// Time helpers of a driving map: the slow-motion effect and the waiting screen's progress bar.
#pragma once

#include "platform/effects.h"
#include "platform/object.h"

namespace skid {

class pauseMenu;

/// Slow motion: while held, game time ramps down to kSlowTimeScale and the picture greys out;
/// on release both ramp back.
class stoptime : public Behaviour {
public:
    static constexpr float kSlowTimeScale = 0.3f;

    /// The effect may run; the pause screen and the rewind switch it off and on.
    static inline bool globalWork = true;
    /// Ends slow motion on the next frame (leaving a car, water recovery, information points).
    static inline bool returnStop = false;

    // --- scene values ---
    Handle<ColorCorrectionEffect> color;
    /// Rate of change of both `saturation` and `time`, per scaled second.
    float speedChange = 4.0f;
    /// The speed the game is played at, which slow motion recovers to; the map's play speed.
    float playTimeScale = 1.0f;

    // --- state ---
    float saturation = 1.0f;
    /// The time scale this component drives.
    float time = 1.0f;
    bool isStoping = false;

    /// Press and release of the slow-motion control.
    void EnterStop() { isStoping = true; }
    void ExitStop() { isStoping = false; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void slowDown(float step);
    void recover(float step);
};

/// The waiting screen after sinking: a bar fills over `timMax` seconds, then the continue
/// button replaces the loading text.
class valueProgress1 : public Behaviour {
public:
    // --- scene values ---
    Handle<GameObject> bar;
    /// Bar's local x when empty, and how far it moves when full.
    float coeficientPos = 0.0f;
    float maxo = 1.0f;
    /// Seconds the wait lasts.
    float timMax = 5.0f;
    Handle<GameObject> loadingText, goButton;
    /// Set on the water screen's instance.
    bool waterScreen = false;
    /// Keep the effect volume saved by an earlier screen instead of saving it again.
    bool notVolumeDisable = false;
    Handle<pauseMenu> pause;
    /// Hidden while the screen shows, when set.
    Handle<GameObject> playersObj;

    // --- state ---
    /// 0..1, fill of the bar.
    float value = 0.0f;
    /// Seconds waited so far.
    float tim = 0.0f;
    /// The wait is over and the continue button shows.
    bool refueling = false;

    /// The continue button: an interstitial, then the map starts over.
    void GO();

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void drawBar();
};

}  // namespace skid
