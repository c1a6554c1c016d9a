/*
 * Runs a mission from the start countdown to its failure. Cars are held by the hand brake until
 * the countdown releases them. After that each frame ranks the cars by progress, checks the lap
 * and advances the mode clock, and a clock that runs out fails the mission. Nothing in update()
 * runs until the player's tracker is linked, and `waitAfterStart`, `finishedMap` and `failedMap`
 * decide which of the clocks move.
 */
#include "game/race/cars_positions.h"

#include <algorithm>
#include <functional>

#include "game/race/player_position.h"
#include "game/race/race_clock.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "platform/time.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}
}  // namespace

void CarsPositions::awake() {
    playMusic = true;
    if (!Config::freeRide) {
        if (taskTime) taskTime->text = "BE FASTER THAN ";
        if (taskDrift) taskDrift->text = "GET        POINTS";
        if (taskRace) taskRace->text = "FINISH      PLACE";
    }
    // Must be settled in awake(), since start() and setPlayerValues() read the flag to decide
    // whether to hold the cars.
    if (Config::mapMode == kNoCountdownMode) waitAfterStart = false;
    // One slot more than there are rivals; the last one is the player's.
    score.assign(cars.size() + 1, 0.0f);
    place = place2 = score;
    if (playerPos) setDrift();
}

void CarsPositions::start() {
    if (!Config::multiplayer && waitAfterStart) {
        if (isRacing) {
            holdCars();
            for (std::size_t i = 0; i < cars.size() && i < kRivalStartWait.size(); ++i)
                if (cars[i]) {
                    cars[i]->startWait = kRivalStartWait[i];
                    // The delay counts only for a rival that waits for it.
                    cars[i]->waitStart = true;
                }
        }
        holdPlayer(true);
    }
    setDrift();
    // The menu marks every run a free ride, whose scorer would count the wallet instead.
    if (isDrifting)
        if (auto* scorer = driftScorer()) scorer->scoreForMission();
}

void CarsPositions::setPlayerValues() {
    if (!playerPos) return;
    playerPosition& tracker = *playerPos;
    tracker.mapManager = this;
    tracker.isDrifting = isDrifting;
    tracker.isTime = isTime || isNetwork;
    tracker.isRacing = isRacing;
    tracker.WinScore = winScore;
    tracker.changeDist = wayChangeDistPlayer;
    tracker.loopMove = loopRoute;
    if (!isNetworkFreeRide) {
        tracker.wayHolder = wayholder;
        if (Waypoint* next = wayholder ? wayholder->at(tracker.nWay) : nullptr) tracker.target = &next->transform();
    }
    // The player's car may not have been there when start() tried to hold it, so the hold is
    // applied again here.
    if (waitAfterStart) {
        if (isRacing) holdCars();
        holdPlayer(true);
    }
}

// Does nothing while the tracker has no car, which is why both awake() and start() may call it.
void CarsPositions::setDrift() {
    VehicleController* car = playerPos ? playerPos->car.get() : nullptr;
    if (!car) return;
    if (auto* scorer = driftScorer()) scorer->useWheels(car->wheels());
}

MissionDriftScorer* CarsPositions::driftScorer() const {
    GameObject* scorerObject = DriftingUI ? DriftingUI.get() : GameObject::find("Drifting");
    return scorerObject ? scorerObject->getComponent<MissionDriftScorer>() : nullptr;
}

void CarsPositions::update() {
    if (!playerPos) return;
    const float dt = Time::deltaTime();
    if (isRacing && !isNetworkFreeRide) CheckPlace();
    checkLaps();
    // Runs before Timing(), so the frame that releases the cars already counts towards the clocks.
    // In multiplayer the countdown stands still until the opponent is there.
    if (!Config::multiplayer || waitEnemyNetwork) waitingStarT(dt);
    Timing(dt);
    if (!waitAfterStart && !finishedMap && !failedMap) sinceGo_ += dt;
}

// Progress {30, 10, 30, 20} gives places {2, 4, 2, 3}: both leaders count each other, so a tie at
// the top leaves nobody first.
std::vector<float> CarsPositions::rank(const std::vector<float>& progress) {
    std::vector<float> places(progress.size());
    for (std::size_t j = 0; j < progress.size(); ++j)
        places[j] = static_cast<float>(
            std::count_if(progress.begin(), progress.end(), [&](float other) { return other >= progress[j]; }));
    return places;
}

void CarsPositions::CheckPlace() {
    const std::size_t n = cars.size();
    score.resize(n + 1);
    // A rival that is gone keeps its last score, so it still takes part in the ranking and in the
    // total shown.
    for (std::size_t i = 0; i < n; ++i)
        if (cars[i]) score[i] = cars[i]->PositionScore;
    score[n] = playerPos->PositionScore;
    place = score;
    std::sort(place.begin(), place.end(), std::greater<float>());
    place2 = rank(score);
    for (std::size_t i = 0; i < n; ++i)
        if (cars[i]) cars[i]->position = static_cast<int>(place2[i]);
    playerPos->position = place2[n];
    if (playerPlaceText)
        playerPlaceText->text = std::to_string(static_cast<int>(place2[n])) + "/" + std::to_string(place2.size());
}

void CarsPositions::checkLaps() {
    if (isNetworkFreeRide || !hasLaps || playerPos->PositionScore <= lapOnValue) return;
    // Raises the lap from 1 to 2 once; later frames leave it there.
    if (playerLap <= 1) ++playerLap;
    if (playerLapText) playerLapText->text = "2/2";
}

void CarsPositions::waitingStarT(float dt) {
    if (!waitAfterStart) return;
    if (waitingTime > 0.0f) {
        if (!textureEnemySeted) {
            textureEnemySeted = true;
            show(netWait, false);
        }
        waitingTime -= dt;
        for (int i = 0; i < 3; ++i) {
            // Image 0 appears below 3 s, image 1 below 2 s and image 2 below 1 s. The flag lets
            // each appear and sound once, and go() hides them together.
            if (shownImage_[static_cast<std::size_t>(i)] || waitingTime >= static_cast<float>(3 - i)) continue;
            shownImage_[static_cast<std::size_t>(i)] = true;
            showCountdownImage(i, true);
            if (!isNetworkFreeRide && sfx) sfx->play(secSfx);
        }
        return;
    }
    if (isRacing)
        for (auto& rival : cars)
            if (rival && rival->car) rival->car->handbrakeInput = 0.0f;
    if (!Config::multiplayer) {
        go();
        return;
    }
    // This side adds its one count here and networkGo() adds the opponent's. `playerGO` keeps
    // later frames from counting this side again, which would start the race without the opponent.
    if (!playerGO) {
        ++prewait;
        playerGO = true;
    }
    if (prewait >= 2) go();
}

void CarsPositions::go() {
    startMusic();
    holdPlayer(false);
    for (int i = 0; i < 3; ++i) showCountdownImage(i, false);
    if (!isNetworkFreeRide && sfx) sfx->play(goSfx);
    waitAfterStart = false;
}

void CarsPositions::startMusic() {
    if (playMusic && music) music->play();
}

void CarsPositions::showCountdownImage(int index, bool visible) { show(preStartIMG[static_cast<std::size_t>(index)], visible); }

void CarsPositions::holdCars() {
    for (auto& rival : cars)
        if (rival && rival->car) rival->car->handbrakeInput = 1.0f;
}

void CarsPositions::holdPlayer(bool held) {
    VehicleController* car = playerPos ? playerPos->car.get() : nullptr;
    if (!car) return;
    car->AIController = held;
    car->handbrakeInput = held ? 1.0f : 0.0f;
}

void CarsPositions::Timing(float dt) {
    // A mission that is both a drift and a time trial follows the drift countdown only.
    if ((!isDrifting && !isTime) || finishedMap) return;
    if (isDrifting) {
        if (timer > 0.0f && !waitAfterStart) timer -= dt;
        if (timer <= 0.0f) fail(0.0f);
    } else if (!waitAfterStart) {
        if (timer < TimeLimiter)
            timer += dt;
        else
            fail(TimeLimiter);
    }
    // Written after CheckPlace() in the same frame, so in a race with a clock the label shows the
    // clock instead of the place.
    if (playerPlaceText) playerPlaceText->text = isDrifting ? raceclock::wholeSeconds(timer) : raceclock::tenths(timer);
}

// Called again each frame while the clock is out. Setting `timer` before the guard pins it at its
// end value, while the screens and the car are changed only the first time.
void CarsPositions::fail(float clock) {
    timer = clock;
    if (failedMap) return;
    show(AllUI, false);
    show(FailedUI, true);
    if (VehicleController* car = playerPos ? playerPos->car.get() : nullptr) {
        car->gasInput = 0.0f;
        car->brakeInput = 0.0f;
        car->handbrakeInput = 1.0f;
        // Otherwise the player's controls would take the hand brake straight off again.
        car->AIController = true;
    }
    failedMap = true;
}

}  // namespace skid
