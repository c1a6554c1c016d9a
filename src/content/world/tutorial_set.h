// The first-visit stunt tutorial of the driving map, the choice between it and the game, and the
// stunt controls of the map's gameplay camera.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class ExampleScene;
class SelectCar;
class StuntPreview;
class previewOne;
class sfxPlay;
}  // namespace skid

namespace skid::content {

struct StuntControlValues {
    /// Torque of a roll swipe, N·m for one physics step (pitch swipes push five times harder):
    /// about 2 rad/s of roll and 2.5 rad/s of pitch on a mid-sized car.
    float swipeTorque = 50000.0f;
    /// Shortest drag that is a swipe, window pixels.
    float minSwipePixels = 60.0f;
    /// Width of each diagonal sector, degrees.
    float diagonalSectorDegrees = 45.0f;
};

/// Puts the stunt controls (ExampleScene) on the map's gameplay camera and creates the map's
/// "SwipeController" with the game's gate. `loader` (when given) hands the driven car over;
/// `effects` plays the "whoosh" clip of the sound effects. The settings screen's two toggles are
/// the caller's to set and wire.
ExampleScene* addStuntControls(GameObject& cameraObject, SelectCar* loader, sfxPlay* effects,
                               const StuntControlValues& values = {});

/// The tutorial set, in the frame of its start point: the car starts at the origin and drives
/// along +z over the ramp.
struct TutorialSetValues {
    /// Start of the run, on open ground east of the ring road, and its heading in degrees.
    Vec3 startPosition{300.0f, 0.0f, -330.0f};
    float headingDegrees = 0.0f;
    int carId = 0;
    /// The car is placed this far above the ground, m.
    float carDropM = 0.6f;
    float firstWaitSeconds = 1.0f;
    /// How long the car hangs in the air.
    float freezeSeconds = 2.0f;
    // The ramp: its foot this far ahead of the start.
    float rampFootM = 30.0f;
    float rampWidthM = 8.0f;
    float rampLengthM = 14.0f;
    float rampHeightM = 3.2f;
    Color rampTop = Color::fromBytes(230, 200, 60);
    Color rampSide = Color::fromBytes(150, 120, 40);
    // The freeze trigger: a wall of air just past the lip, standing on the lip's height.
    float freezeAfterLipM = 4.0f;
    float freezeDepthM = 2.0f;
    float freezeHeightM = 8.0f;
    // The end trigger: a low box over the landing zone.
    float landingAfterLipM = 10.0f;
    float landingLengthM = 40.0f;
    float landingHeightM = 0.8f;
    float triggerWidthM = 16.0f;
    std::string swipeDownHint = "Swipe down to flip!";
    std::string gasHint = "Full speed to the ramp";
    Color hintColor = Color::white();
    int hintFontSize = 48;
};

struct TutorialSet {
    /// Root of the set, destroyed when the tutorial ends.
    GameObject* preview = nullptr;
    StuntPreview* stunt = nullptr;
    /// Only with the choice between the set and the game.
    previewOne* choice = nullptr;
};

/// The template name of a fresh tutorial run.
inline constexpr const char* kTutorialResource = "Tutorial";

/// Builds the tutorial set on the map's ground, active, handing over to `gameRoot` at its end.
TutorialSet buildTutorialRun(GameObject& gameRoot, const TutorialSetValues& values = {});

/// Builds the tutorial set and the choice between it and `gameRoot`, which holds every object of
/// the real game. Both roots are left inactive and the choice activates one as it wakes, so call
/// this last in the map's build.
TutorialSet buildTutorialSet(GameObject& gameRoot, const TutorialSetValues& values = {});

/// Registers the template "Tutorial": a fresh tutorial run handing over to `gameRoot`, for the
/// intro preview's skip and the pause screen's replay.
void registerTutorialResource(GameObject& gameRoot, const TutorialSetValues& values = {});

}  // namespace skid::content
