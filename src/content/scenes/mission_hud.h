// A map's mission put together: the controller with its scene values, its read-outs on the HUD
// (place or clock, lap, the 3-2-1 countdown, the task), its sounds, and the result labels of the
// pause menu's race-complete screen.
#pragma once

#include <vector>

namespace skid {
class CarsPositions;
class DriftAmount;
class SelectCar;
class Waypoints_Holder;
class ZoltoAI;
class pauseMenu;
class sfxPlay;
}  // namespace skid

namespace skid::content {

/// What the mission is and asks (scene values).
struct MissionValues {
    bool racing = true, drifting = false, timed = false;
    /// Progress along the route that finishes it: waypoints passed (laps × waypoints on a circuit).
    float winScore = 0.0f;
    /// Within this many metres the player's next waypoint becomes the target.
    float playerChangeDistM = 14.0f;
    /// A circuit of two laps: the second starts at this progress.
    bool laps = false;
    float lapOnValue = 0.0f;
    bool countdown = true;
    float countdownSeconds = 4.0f;
    /// Drift challenge: seconds on the clock and points to make.
    float driftSeconds = 120.0f;
    float driftTask = 0.0f;
    /// Time trial: seconds allowed.
    float timeLimitSeconds = 0.0f;
    /// A networked run: the tracker counts as timed; in a networked free ride nothing is ranked
    /// and the countdown is silent.
    bool networked = false, networkFreeRide = false;
};

/// The map's parts the mission works with; any may be null except `loader`.
struct MissionParts {
    Waypoints_Holder* route = nullptr;
    std::vector<ZoltoAI*> rivals;
    SelectCar* loader = nullptr;
    pauseMenu* pause = nullptr;
    DriftAmount* drift = nullptr;
    sfxPlay* effects = nullptr;
};

/// "Mission" with its controller. Build it with the rest of the map, whose "AILevel" must come
/// before the car loader: the loader links the player's tracker when it places the car.
CarsPositions* buildMission(const MissionValues& values, const MissionParts& parts);

}  // namespace skid::content
