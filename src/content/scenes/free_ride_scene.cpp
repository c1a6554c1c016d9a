// Build index 2: the free-ride world with the player's car, recovery, slow motion and the
// driving cameras.
#include "content/cars/cars.h"
#include "content/content.h"
#include "content/levels/level_mission.h"
#include "content/menu/intro_preview.h"
#include "content/scenes/free_ride_hud.h"
#include "content/scenes/free_ride_parts.h"
#include "content/scenes/pause_screens.h"
#include "content/traffic/traffic_spawner.h"
#include "content/world/free_ride_dressing.h"
#include "content/world/free_ride_world.h"
#include "content/world/pickups.h"
#include "content/world/ring_route.h"
#include "content/world/road_network.h"
#include "content/world/stunt_rigs.h"
#include "content/world/tutorial_set.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/waypoints.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "platform/scene.h"

namespace skid::content {

namespace {

// The rivals of a ride without a ring mission. A count of zero or less returns before the route is
// built, so no unused waypoints are left in the world.
void buildRingRivals(const FreeRideLayout& layout, const FreeRideValues& values) {
    if (values.ringRivals <= 0) return;
    const RingRivalValues driving;
    Waypoints_Holder* route = buildRingRoute(layout, driving);
    // All rivals follow the one route; the index is what tells them apart.
    for (int i = 0; i < values.ringRivals; ++i) buildRingRival(*route, i, values.ringRivalCar, driving);
}

// Sets up one ring mission on top of a finished game: route, rivals, the player's start pose and
// the rules. It needs the loader in `game` to exist already, because it writes into the loader's
// spawn list.
void buildRingMission(const FreeRideLayout& layout, const FreeRideValues& values,
                      const FreeRideValues::RingMission& level, LevelGame& game) {
    using Kind = FreeRideValues::RingMission::Kind;
    const bool race = level.kind == Kind::Race;
    const RingRivalValues driving;
    Waypoints_Holder* route = buildRingRoute(layout, driving);
    std::vector<ZoltoAI*> rivals;
    // Drift and time trial missions ignore the level's rival number and run with none.
    const int count = race ? level.rivals : 0;
    for (int i = 0; i < count; ++i) rivals.push_back(buildRingRival(*route, i, values.ringRivalCar, driving));

    // The player starts on the grid behind the rivals.
    const Transform& first = route->at(0)->transform();
    // Steps back from the first waypoint against its direction. With three rivals and a gap of 8,
    // the player stands 8 * (3 + 1) = 32 behind it; without rivals, one gap.
    const Vec3 grid = first.position() - first.forward() * (driving.startGapM * static_cast<float>(count + 1));
    GameObject* start = GameObject::create("SPAWNPOS");
    start->transform().setPositionAndRotation({grid.x, 0.6f, grid.z}, first.rotation());
    SelectCar& loader = *game.loader;
    // A negative map number is raised to 0 before the cast, as -1 would otherwise turn into a huge
    // unsigned index and a huge resize below.
    const auto area = static_cast<std::size_t>(std::max(0, Config::mapNumber));
    // Grows the list only when the index lies past its end: a list of 6 with area 7 becomes 8
    // long, and index 6 stays empty.
    if (area >= loader.spawnPoses.size()) loader.spawnPoses.resize(area + 1);
    // Replaces the pose of the current map only, so the other maps keep their own.
    loader.spawnPoses[area] = &start->transform();

    MissionValues mission;
    mission.racing = race;
    mission.drifting = level.kind == Kind::Drift;
    mission.timed = level.kind == Kind::TimeTrial;
    // The level has one clock with two meanings: the length of a drift run here, the time to beat
    // in a time trial below. A race uses neither, and the defaults stay.
    if (mission.drifting) {
        mission.driftSeconds = level.clockS;
        mission.driftTask = level.driftTask;
    }
    if (mission.timed) mission.timeLimitSeconds = level.clockS;
    mission.winScore = lapsProgress(route->count(), level.laps);
    // True for exactly two laps; one lap or three leave it false.
    mission.hasLaps = level.laps == 2;
    mission.lapOnValue = lapsProgress(route->count(), 1);
    mission.countdownSeconds = values.ringCountdownS;
    buildMission(game, *route, rivals, mission);
}

// Builds the parts in the order of their needs: cameras, services, traffic, lake and screens
// first, then the pause menu, then the car loader that takes nearly all of them, and last what
// needs the loader.
void buildGame(const FreeRideLayout& layout, const FreeRideValues& values, const std::array<Transform*, 6>& spawns,
               GameObject& gameRoot) {
    // Must stay a named local, so that it lives until the function ends and covers everything
    // created below; a temporary would be gone after this line.
    CreationRoot inGame(gameRoot.transform());
    // Before the car loader, which looks for it when it places the car.
    const FreeRideValues::RingMission* level = values.ringMission(Config::mapMode);
    // Exists only when the map mode has a ring mission. The same pointer later chooses between the
    // mission and the free rivals, so `level` is not null wherever this is not null.
    GameObject* aiLevel = level ? GameObject::create("AILevel") : nullptr;
    // Cameras first: the car loader hands the car to the follow camera when it wakes.
    const FreeRideCameras cameras = buildCameras(values);
    buildSteerPrefab();

    const MapServices services = buildMapServices();
    sfxPlay* effects = services.effects;
    TimeRewindManager* clock = services.clock;
    LaneTrafficManager* traffic =
        buildLaneTraffic(layout, RoadNetworkValues{}, {&cameras.main->transform(), &cameras.walkCamera->transform()});

    stoptime* slow = buildSlowMotion(cameras);

    const Lake lake = buildLake(layout, values);
    const FreeRideScreens screens = buildScreens();
    DriftAmount* drift = buildDriftScorer(screens.hud->transform(), effects);
    pauseMenu* pause = buildPauseMenu(values, screens, cameras, clock, lake, effects);
    const CarLoader car = buildCarLoader(values, spawns, cameras, screens, *pause, traffic, drift);
    SelectCar& loader = *car.loader;
    buildFreeRideTraffic(layout, loader, *cameras.main, *cameras.walkCamera, *cameras.walker, *screens.walk);
    buildFreeRidePickups(loader, effects, *screens.hud, layout, PickupValues{}, buildSkipButton());
    // Closes a circle: the loader is built with the pause menu, so the menu can be given the
    // loader only now.
    pause->moveon = &loader;
    addTutorialReplay(*pause, gameRoot);
    SpeedPanel* dials = buildSpeedPanel(screens.hud->transform(), loader);
    buildStuntRigs(loader, *pause, *drift, effects, screens.hud->transform());
    addStuntControls(*cameras.main, &loader, effects);
    // Comes after the gauge, the tank and the dials have been created, as it places parts that
    // already exist.
    layOutFreeRideHud(*screens.hud, *car.tank, dials);

    // Completes the lake built above and returns the rewind, which the driving keys need next.
    RewindManager* rewind = buildRecovery(lake, car, cameras, screens, *pause, slow, traffic, clock);
    buildDrivingKeys(car, rewind, slow);
    buildGameplayMusic();
    if (aiLevel) {
        LevelGame game{&loader, pause, drift, effects, screens.hud, screens.car, aiLevel};
        buildRingMission(layout, values, *level, game);
    } else {
        buildRingRivals(layout, values);
    }
}

void buildFreeRide() {
    const FreeRideLayout& layout = freeRideLayout();
    const FreeRideValues values;
    const auto spawns = buildFreeRideGround(layout);
    // Everything of the real game goes under one root, so that a first visit can show the
    // tutorial on the same ground before it.
    GameObject* gameRoot = GameObject::create("Game");
    // The whole game is built before the tutorial code gets its root, so that code receives a
    // complete tree and not a partly filled one.
    buildGame(layout, values, spawns, *gameRoot);
    registerTutorialResource(*gameRoot);
    // The first start shows the intro preview, which leads into the tutorial itself.
    if (introPreviewDue())
        buildIntroPreview(*gameRoot);
    else
        buildTutorialSet(*gameRoot);
    // Last, so the props keep clear of everything the map already stands there.
    dressFreeRide(layout);
}

}  // namespace

void registerFreeRideScene() { SceneManager::registerScene(kFreeRideScene, "FreeRide", buildFreeRide); }

}  // namespace skid::content
