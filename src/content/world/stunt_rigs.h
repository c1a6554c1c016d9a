// The stunt detection of a driving map: two rotation rigs with their zone rings far below the
// world, the stunt scorer with its labels and level-up banner, and the air-time bonus.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class DriftAmount;
class FlightBonus;
class ForwardSpinCheck;
class ForwardSpinPos;
class SelectCar;
class pauseMenu;
class sfxPlay;
class sideSpinCheck;
class tricks;
}  // namespace skid

namespace skid::content {

inline constexpr const char* kStuntLabelTemplate = "StuntLabel";
inline constexpr const char* kLevelUpBannerTemplate = "LevelUpBanner";

struct StuntValues {
    /// Flight time above which a landing is a big jump, s.
    float bigJumpSeconds = 1.2f;

    // The rigs: far below the map, on a layer that meets only itself, so nothing but their own
    // probes ever enters the zones.
    Vec3 flipRigPosition{0.0f, -1000.0f, 0.0f};
    Vec3 spinRigPosition{40.0f, -1000.0f, 0.0f};
    int rigLayer = 29;
    float armLengthM = 2.0f;
    /// With these a zone spans ±29° around its angle: a probe turning less than 58° per physics
    /// step enters every zone, and the fastest spin (7 rad/s) turns 8°.
    float zoneRadiusM = 0.9f;
    float probeRadiusM = 0.1f;

    // Labels, in HUD units.
    Vec3 stuntLabelSpot{0.0f, -150.0f, 0.0f};  // under the car, rising past it
    int stuntFontSize = 44;
    int stuntPointsFontSize = 32;
    Color stuntColor = Color::fromBytes(255, 214, 60);
    Vec3 levelUpSpot{0.0f, 240.0f, 0.0f};
    int levelUpFontSize = 56;
    Color levelUpColor = Color::fromBytes(255, 150, 20);  // stands out on the sky and the grass
    int flightBonusFontSize = 30;
    float labelRisePerSecond = 110.0f;  // two stunts of one jump part before they overlap
    float labelSeconds = 1.5f;
    float bannerSeconds = 2.0f;
};

struct StuntRigs {
    ForwardSpinPos* flipRig = nullptr;
    ForwardSpinPos* spinRig = nullptr;
    ForwardSpinCheck* flips = nullptr;
    sideSpinCheck* spins = nullptr;
    tricks* scorer = nullptr;
    FlightBonus* flightBonus = nullptr;
};

/// Builds both rigs, the stunt scorer (registered as the level-up announcer) and the flight bonus;
/// their labels go under `hud`.
StuntRigs buildStuntRigs(SelectCar& loader, pauseMenu& pause, DriftAmount& drift, sfxPlay* sfx, Transform& hud,
                         const StuntValues& values = {});

}  // namespace skid::content
