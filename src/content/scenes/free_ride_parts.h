// The parts the free-ride map is built from, in the order the map builds them; the tests that
// need one piece of the map build it with the same part.
#pragma once

#include <array>
#include <vector>

#include "platform/effects.h"
#include "platform/lane_traffic.h"
#include "platform/object.h"
#include "platform/orbit_camera.h"
#include "platform/render.h"
#include "platform/rewind.h"
#include "platform/vehicle.h"

namespace skid {
class DriftAmount;
class DrivingKeys;
class DrowInWater;
class RewindManager;
class SelectCar;
class WaterPoints;
class changeControls;
class nitro;
class pauseMenu;
class sfxPlay;
class stoptime;
class TimeRewindManager;
}  // namespace skid

namespace skid::content {

struct FreeRideLayout;

struct FreeRideValues {
    int trafficCars = 20;           // asked of the lane traffic at start
    float nitroForceNewtons = 7000.0f;
    float nitroDrainPerSecond = 0.22f;
    float nitroTopUpPerSecond = 0.6f;
    float waterWaitSeconds = 3.0f;  // the drowning screen before the car is back ashore
    float cameraFarClip = 1500.0f;
    float lakeTriggerDepthM = 3.0f;
    int ringRivals = 0;             // computer-driven cars lapping the ring road; none by default
    int ringRivalCar = 3;           // the catalogue car they drive
    /// The level modes of the ring road: Config::mapMode values that make it a race against
    /// rivals, a time trial or a drift challenge (drift points to bank before the clock runs out).
    struct RingMission {
        enum class Kind { Race, TimeTrial, Drift };
        int mode;
        Kind kind;
        int rivals = 0;
        int laps = 1;
        float clockS = 0.0f;     // the time trial's limit or the drift challenge's clock
        float driftTask = 0.0f;  // drift points that win the challenge
    };
    std::vector<RingMission> ringMissions{
        {6, RingMission::Kind::Race, 5, 2},
        {7, RingMission::Kind::TimeTrial, 0, 1, 150.0f},
        {8, RingMission::Kind::Drift, 0, 1, 150.0f, 400.0f},
        {9, RingMission::Kind::Race, 3, 1},
        {10, RingMission::Kind::TimeTrial, 0, 2, 230.0f},
        {11, RingMission::Kind::Drift, 0, 1, 120.0f, 1200.0f},
    };
    /// The ring mission of `mode`, or null for a plain free ride.
    const RingMission* ringMission(int mode) const {
        for (const RingMission& m : ringMissions)
            if (m.mode == mode) return &m;
        return nullptr;
    }
    float ringCountdownS = 4.0f;
};

/// "Main Camera" with the follow camera and its grey effect; the walker with its orbit camera.
struct FreeRideCameras {
    GameObject* main = nullptr;
    ColorCorrectionEffect* grey = nullptr;
    VehicleCamera* follow = nullptr;
    GameObject* walker = nullptr;
    GameObject* walkCamera = nullptr;
    OrbitCamera* orbit = nullptr;
};
FreeRideCameras buildCameras(const FreeRideValues& values);

/// What every driving map runs beside the car: the one-shot sound player "sfxPlay", the level
/// line, the skid marks and the rewind clock.
struct MapServices {
    sfxPlay* effects = nullptr;
    TimeRewindManager* clock = nullptr;
};
MapServices buildMapServices();

/// "SlowMotion", greying the main camera and handing play speed back to the pause menu's.
stoptime* buildSlowMotion(const FreeRideCameras& cameras);

/// "HUD" and the three screens under it.
struct FreeRideScreens {
    GameObject* hud = nullptr;
    GameObject* car = nullptr;
    GameObject* walk = nullptr;
    GameObject* drown = nullptr;
};
FreeRideScreens buildScreens();

/// The drift scorer on "Drifting" with its read-outs under `hud`; its wheels come from the car
/// loader.
DriftAmount* buildDriftScorer(Transform& hud, sfxPlay* effects);

/// The lake, its drowning trigger and the shore points a drowned car is put back at.
struct Lake {
    DrowInWater* drown = nullptr;
    WaterPoints* shore = nullptr;
};
Lake buildLake(const FreeRideLayout& layout, const FreeRideValues& values);

/// "PauseMenu" with all its screens.
pauseMenu* buildPauseMenu(const FreeRideValues& values, const FreeRideScreens& screens, const FreeRideCameras& cameras,
                          TimeRewindManager* clock, const Lake& lake, sfxPlay* effects);

/// "Controls" and "MoveOn": the on-screen controls, the nitro tank and the car loader.
struct CarLoader {
    SelectCar* loader = nullptr;
    nitro* tank = nullptr;
    VehicleControlPanel* panel = nullptr;
    changeControls* layouts = nullptr;
};
CarLoader buildCarLoader(const FreeRideValues& values, const std::array<Transform*, 6>& spawns,
                         const FreeRideCameras& cameras, const FreeRideScreens& screens, pauseMenu& pause,
                         LaneTrafficManager* traffic, DriftAmount* drift);

/// Water recovery wired to the car and "RewindManager", whose history slow motion may drop.
RewindManager* buildRecovery(const Lake& lake, const CarLoader& car, const FreeRideCameras& cameras,
                             const FreeRideScreens& screens, pauseMenu& pause, stoptime* slow,
                             LaneTrafficManager* traffic, TimeRewindManager* clock);

/// "DrivingKeys": the keyboard's rewind, slow motion, layout and nitro keys.
DrivingKeys* buildDrivingKeys(const CarLoader& car, RewindManager* rewind, stoptime* slow);

/// "GameplayMusic", playing from the start.
void buildGameplayMusic();

}  // namespace skid::content
