#include "game/race/player_position.h"

#include "game/race/cars_positions.h"
#include "game/race/mission_links.h"
#include "game/race/waypoints.h"
#include "game/state/config.h"

namespace skid {

namespace {
constexpr float kProgressPerMeter = 1.0f / 1000.0f;
}  // namespace

void playerPosition::awake() {
    isNetwork = Config::multiplayer;
    car = getComponent<VehicleController>();
    // A map without a mission has nothing to measure.
    if (!GameObject::find("AILevel")) GameObject::destroy(this);
}

void playerPosition::start() {
    if (car) car->isDrifting = Config::freeRide ? true : isDrifting;
    if (wayHolder)
        if (Waypoint* next = wayHolder->at(nWay)) target = &next->transform();
}

void playerPosition::update() {
    // A free ride measures nothing unless a mission controller took this tracker over.
    const bool measuring = wayHolder && target && !finishedRace && (!Config::freeRide || mapManager);
    if (measuring) trackProgress();
    stopStep();
}

void playerPosition::trackProgress() {
    distNow = Vec3::distance(transform().position(), target->position());
    PositionScore = static_cast<float>(passedWay) - distNow * kProgressPerMeter;
    if (distNow < changeDist) {
        if (nWay < wayHolder->count() - 1) {
            ++nWay;
            ++passedWay;
            if (Waypoint* next = wayHolder->at(nWay)) target = &next->transform();
        } else if (loopMove) {
            // Counted like every other waypoint, as the rivals count it, so laps rank alike.
            nWay = 0;
            ++passedWay;
            if (Waypoint* first = wayHolder->at(0)) target = &first->transform();
        }
    }
    // A failed mission has no finish line left.
    if (PositionScore >= WinScore && !(mapManager && mapManager->failedMap)) finish();
}

void playerPosition::finish() {
    if (car) car->AIController = true;
    finishPlace = position;
    finishedRace = true;
    goCarStop = true;
    if (mapManager) mapManager->RaceFinishing();
    if (GameObject* screens = GameObject::find("PauseMenu"))
        if (auto* menu = screens->getComponent<MissionScreens>()) menu->PlayerFinishedRace();
}

void playerPosition::stopStep() {
    if (!goCarStop || !car) return;
    if (car->speed > kStoppedKmh) {
        car->gasInput = 0.0f;
        car->brakeInput = 1.0f;
    } else {
        car->brakeInput = 0.0f;
    }
}

}  // namespace skid
