// The cars of the game: looks, sizes and the handling numbers the vehicle code drives them with.
#pragma once

#include "platform/math.h"

namespace skid::content {

/// Cars 0..15 are regular road cars, the rest are one-off vehicles.
inline constexpr int kCarCount = 19;
inline constexpr int kRegularCarCount = 16;

enum class BodyStyle { Hatchback, Sedan, Coupe, Muscle, Supercar, MonsterTruck, Buggy, Kart };

enum class DriveWheels { Front, Rear, All };

/// Paint scheme of a preset skin, drawn over the body colour.
enum class Livery { CentreStripes, SideBand, TwoTone, Checker, Fade, Slashes };

/// Outer size of the body (wheels may stand out of it), in metres; the car's origin is on the
/// ground under its middle.
struct BodySize {
    float lengthM;
    float widthM;
    /// Roof above the ground.
    float heightM;
    /// Front axle to rear axle.
    float wheelbaseM;
    /// Underside of the body above the ground.
    float groundClearanceM;
};

struct WheelSetup {
    float radiusM;
    float widthM;
    /// Left wheel centre to right wheel centre.
    float trackFrontM;
    float trackRearM;
    float massKg;
    /// Spring travel from fully extended to fully compressed.
    float suspensionTravelM;
    float springNPerM;
    float damperNsPerM;
};

struct Handling {
    float massKg;
    float topSpeedKmh;
    /// Peak torque at the driven wheels, split between them.
    float engineTorqueNm;
    /// Brake torque per wheel.
    float brakeTorqueNm;
    /// Front wheel angle at full lock, degrees.
    float maxSteerDeg;
    DriveWheels drive;
    /// Tyre sideways friction as a multiple of the default; lower slides sooner.
    float sidewaysGrip;
    /// Extra torque while the nitro burns.
    float nitroTorqueNm;
    /// Centre of mass above the ground.
    float centreOfMassHeightM;
};

struct CarLook {
    Color bodyColor;
    Color accentColor;
    Color discColor;
    /// Index into the wheel disc designs.
    int discDesign;
    Livery livery;
    /// Shown on the preset skin.
    int raceNumber;
};

struct CarProfile {
    const char* name;
    BodyStyle style;
    BodySize body;
    WheelSetup wheels;
    Handling handling;
    CarLook look;
};

/// The profile of car `id`; an id outside 0..kCarCount-1 (a stale save) reads car 0.
const CarProfile& carProfile(int id);

/// Only the road cars carry a rear wing.
inline bool hasSpoiler(BodyStyle style) {
    return style != BodyStyle::MonsterTruck && style != BodyStyle::Buggy && style != BodyStyle::Kart;
}

}  // namespace skid::content
