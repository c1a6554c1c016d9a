// The map run's screens kept by "PauseMenu": the pause screen, the loading screen, the
// race-complete and failed screens and the two garage pop-up templates, plus the needle gauges.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {
class Button;
class SelectCar;
class pauseMenu;
class SpeedPanel;
}  // namespace skid

namespace skid::content {

/// Template names of the garage pop-ups.
inline constexpr const char* kUnlockCarPopup = "UnlockCarPopup";
inline constexpr const char* kCreditsPopup = "CreditsPopup";

/// When the garage pop-ups come up.
struct GaragePopupValues {
    /// Player levels at which a new car is within reach.
    std::vector<float> showAtLevel{3, 5, 8, 12, 16, 20};
    /// Stored coins that buy something new in the garage.
    std::vector<float> showAtCredits{15000, 40000, 100000};
};

/// The objects built; all screens start hidden.
struct PauseScreens {
    GameObject* pauseUI = nullptr;        // "PauseUI": "Resume", "Respawn", "Garage", "Menu"
    GameObject* loadingScreen = nullptr;  // "LoadingUI"
    /// "CompleteRaceUI": "Next", "Restart", "Garage", "Menu"; a map's mission adds its results.
    GameObject* completeRaceUI = nullptr;
    GameObject* gameOverUI = nullptr;     // "FailedUI": "Respawn (1)" (restart), "Menu (1)"
    GameObject* pauseButton = nullptr;    // "PauseButton" on the driving controls
    Transform* popupSpot = nullptr;       // where the garage pop-ups appear
};

/// Builds the screens under `canvas` and the pause button under `controls`, wires every button to
/// `menu`'s handlers, registers the pop-up templates and gives `menu` its screens, pop-up
/// templates and thresholds.
PauseScreens buildPauseScreens(pauseMenu& menu, Transform& canvas, Transform& controls,
                               const GaragePopupValues& popups = {});

/// The pause screen's "TUTORIAL" button (and its T key), which replays the stunt tutorial of the
/// template "Tutorial" in place of `gameRoot` and comes back to the pause screen; call after
/// buildPauseScreens.
Button* addTutorialReplay(pauseMenu& menu, GameObject& gameRoot);

/// Dial geometry of the needle gauges.
struct SpeedPanelValues {
    float minSpeedAngle = 120.0f, maxSpeedAngle = -120.0f;  // degrees about z, clockwise dial
    float maxSpeedKmh = 260.0f;
    float minTachoAngle = 120.0f, maxTachoAngle = -120.0f;
    float maxRPM = 8000.0f;
};

/// The needle speedometer and tachometer under `hud`, following the car `loader` drives.
SpeedPanel* buildSpeedPanel(Transform& hud, SelectCar& loader, const SpeedPanelValues& values = {});

}  // namespace skid::content
