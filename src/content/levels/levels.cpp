/*
 * Answers which build indices are level maps and how the autopilot drives each, and registers the
 * five level scenes.
 */
#include "content/levels/levels.h"

namespace skid::content {

bool isLevelScene(int buildIndex) {
    switch (buildIndex) {
        case kCircuitScene:
        case kOldTownScene:
        case kHarbourScene:
        case kAirfieldScene:
        case kMountainPassScene: return true;
        default: return false;
    }
}

LevelDriving levelDriving(int buildIndex) {
    switch (buildIndex) {
        case kHarbourScene: return {.loop = true, .driftBends = true, .topSpeedKmh = 110.0f};
        case kMountainPassScene: return {.loop = false, .driftBends = false, .topSpeedKmh = 140.0f};
        // Circuit, old town and airfield land here, and so does an index that is no level: a loop,
        // no drifting, 150 km/h.
        default: return {};
    }
}

void registerLevelScenes() {
    registerCircuitLevel();
    registerOldTownLevel();
    registerHarbourLevel();
    registerAirfieldLevel();
    registerMountainPassLevel();
}

}  // namespace skid::content
