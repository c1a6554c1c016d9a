// The level maps the story and the next-level chain reach: a circuit race, the old town, a
// harbour drift course, an airfield time trial and a mountain pass race. Each map is its build
// index and also its map number, so the chain (which adds one to both) keeps them equal.
#pragma once

namespace skid::content {

enum LevelScene : int {
    kCircuitScene = 3,
    kOldTownScene = 5,
    kHarbourScene = 6,
    kAirfieldScene = 7,
    kMountainPassScene = 8,
};

/// A level map's build index.
bool isLevelScene(int buildIndex);

/// How the autopilot drives a level's route.
struct LevelDriving {
    bool loop = true;         // the route is a circuit
    bool driftBends = false;  // slide the bends for drift points
    float topSpeedKmh = 150.0f;
};
LevelDriving levelDriving(int buildIndex);

void registerLevelScenes();
void registerCircuitLevel();
void registerOldTownLevel();
void registerHarbourLevel();
void registerAirfieldLevel();
void registerMountainPassLevel();

}  // namespace skid::content
