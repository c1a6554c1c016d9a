// The player's side of a level map, put together from the free ride's parts.
#include "content/cars/cars.h"
#include "content/levels/level_parts.h"
#include "content/scenes/free_ride_hud.h"
#include "content/scenes/free_ride_parts.h"
#include "content/scenes/pause_screens.h"
#include "content/world/free_ride_world.h"
#include "content/world/tutorial_set.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/state/sfx_play.h"

namespace skid::content {

namespace {
// Enough spawn areas for every map number the next-level chain brings (one per build index).
constexpr int kSpawnAreas = 9;
}  // namespace

LevelGame buildLevelGame(Transform& spawn, const LevelWater& water) {
    // The mission's object exists before the car loader wakes, which looks for it.
    GameObject* aiLevel = GameObject::create("AILevel");
    FreeRideValues values;
    values.trafficCars = 0;  // race courses are closed to traffic
    const FreeRideCameras cameras = buildCameras(values);
    buildSteerPrefab();

    const MapServices services = buildMapServices();
    sfxPlay* effects = services.effects;
    TimeRewindManager* clock = services.clock;
    stoptime* slow = buildSlowMotion(cameras);

    // The drowning check of the map's water, with shore points round it.
    FreeRideLayout pond;
    pond.lakeCentre = water.centre;
    pond.lakeHalfXM = water.halfXM;
    pond.lakeHalfZM = water.halfZM;
    const Lake lake = buildLake(pond, values);

    const FreeRideScreens screens = buildScreens();
    DriftAmount* drift = buildDriftScorer(screens.hud->transform(), effects);
    pauseMenu* pause = buildPauseMenu(values, screens, cameras, clock, lake, effects);
    std::array<Transform*, 6> spawns;
    spawns.fill(&spawn);
    const CarLoader car = buildCarLoader(values, spawns, cameras, screens, *pause, nullptr, drift);
    SelectCar& loader = *car.loader;
    while (static_cast<int>(loader.spawnPoses.size()) < kSpawnAreas) loader.spawnPoses.emplace_back(&spawn);
    pause->moveon = &loader;
    SpeedPanel* dials = buildSpeedPanel(screens.hud->transform(), loader);
    addStuntControls(*cameras.main, &loader, effects);
    layOutFreeRideHud(*screens.hud, *car.tank, dials);
    RewindManager* rewind = buildRecovery(lake, car, cameras, screens, *pause, slow, nullptr, clock);
    buildDrivingKeys(car, rewind, slow);
    buildGameplayMusic();

    LevelGame game;
    game.loader = &loader;
    game.pause = pause;
    game.drift = drift;
    game.effects = effects;
    game.hud = screens.hud;
    game.carUI = screens.car;
    game.aiLevel = aiLevel;
    return game;
}

}  // namespace skid::content
