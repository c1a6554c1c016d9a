// The mission of a level map on "AILevel": race, drift challenge or time trial, with its
// read-outs on the HUD and its results on the race-complete screen.
#pragma once

#include <vector>

#include "content/levels/level_parts.h"

namespace skid {
class CarsPositions;
}  // namespace skid

namespace skid::content {

/// A level's mission (scene values).
struct MissionValues {
    bool racing = false, drifting = false, timed = false;
    /// Progress that finishes the route, and from which the second lap shows.
    float winScore = 0.0f;
    bool hasLaps = false;
    float lapOnValue = 0.0f;
    /// The route is a circuit the player laps.
    bool loop = true;
    float countdownSeconds = 4.0f;
    /// Drift challenge: seconds on its clock and the points it asks for.
    float driftSeconds = 0.0f;
    float driftTask = 0.0f;
    /// Time trial: the limit, s.
    float timeLimitSeconds = 0.0f;
};

/// Progress values of a route of `waypoints` waypoints: after `laps` laps of a circuit (every
/// waypoint counts one, the start line's first), or at the end of an open route.
float lapsProgress(int waypoints, int laps);
float routeEndProgress(int waypoints);

/// The mission on `game.aiLevel`, wired to the car loader, the screens and the rivals.
CarsPositions* buildMission(const LevelGame& game, Waypoints_Holder& route, const std::vector<ZoltoAI*>& rivals,
                            const MissionValues& values);

}  // namespace skid::content
