// Build index 2: the free-ride world with the player's car, recovery, slow motion and the
// driving cameras.
#include "content/cars/cars.h"
#include "content/content.h"
#include "content/scenes/free_ride_hud.h"
#include "content/scenes/free_ride_parts.h"
#include "content/scenes/pause_screens.h"
#include "content/traffic/traffic_spawner.h"
#include "content/world/free_ride_world.h"
#include "content/world/pickups.h"
#include "content/world/ring_route.h"
#include "content/world/road_network.h"
#include "content/world/stunt_rigs.h"
#include "content/world/tutorial_set.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/stoptime.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/scene.h"

namespace skid::content {

namespace {

void buildRingRivals(const FreeRideLayout& layout, const FreeRideValues& values) {
    if (values.ringRivals <= 0) return;
    const RingRivalValues driving;
    Waypoints_Holder* route = buildRingRoute(layout, driving);
    for (int i = 0; i < values.ringRivals; ++i) buildRingRival(*route, i, values.ringRivalCar, driving);
}

void buildGame(const FreeRideLayout& layout, const FreeRideValues& values, const std::array<Transform*, 6>& spawns,
               GameObject& gameRoot) {
    CreationRoot inGame(gameRoot.transform());
    // Cameras first: the car loader hands the car to the follow camera when it wakes.
    const FreeRideCameras cameras = buildCameras(values);
    buildSteerPrefab();

    GameObject* effectsObject = GameObject::create("sfxPlay");
    effectsObject->addComponent<AudioSource>();
    sfxPlay* effects = effectsObject->addComponent<sfxPlay>();
    GameObject::create("LevelLine")->addComponent<LevelLine>();
    GameObject::create("SkidMarks")->addComponent<SkidMarkManager>();
    auto* clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
    LaneTrafficManager* traffic =
        buildLaneTraffic(layout, RoadNetworkValues{}, {&cameras.main->transform(), &cameras.walkCamera->transform()});

    auto* slow = GameObject::create("SlowMotion")->addComponent<stoptime>();
    slow->color = cameras.grey;
    slow->playTimeScale = pauseMenu::kPlayTimeScale;

    const Lake lake = buildLake(layout, values);
    const FreeRideScreens screens = buildScreens();
    DriftAmount* drift = buildDriftScorer(screens.hud->transform(), effects);
    pauseMenu* pause = buildPauseMenu(values, screens, cameras, clock, lake, effects);
    const CarLoader car = buildCarLoader(values, spawns, cameras, screens, *pause, traffic, drift);
    SelectCar& loader = *car.loader;
    buildFreeRideTraffic(layout, loader, *cameras.main, *cameras.walkCamera, *cameras.walker, *screens.walk);
    buildFreeRidePickups(loader, effects, *screens.hud, layout, PickupValues{}, buildSkipButton());
    pause->moveon = &loader;
    SpeedPanel* dials = buildSpeedPanel(screens.hud->transform(), loader);
    buildStuntRigs(loader, *pause, *drift, effects, screens.hud->transform());
    addStuntControls(*cameras.main, &loader, effects);
    layOutFreeRideHud(*screens.hud, *car.tank, dials);

    RewindManager* rewind = buildRecovery(lake, car, cameras, screens, *pause, slow, traffic, clock);
    buildDrivingKeys(car, rewind, slow);
    buildGameplayMusic();
    buildRingRivals(layout, values);
}

void buildFreeRide() {
    const FreeRideLayout& layout = freeRideLayout();
    const FreeRideValues values;
    const auto spawns = buildFreeRideGround(layout);
    // Everything of the real game goes under one root, so that a first visit can show the
    // tutorial on the same ground before it.
    GameObject* gameRoot = GameObject::create("Game");
    buildGame(layout, values, spawns, *gameRoot);
    buildTutorialSet(*gameRoot);
}

}  // namespace

void registerFreeRideScene() { SceneManager::registerScene(kFreeRideScene, "FreeRide", buildFreeRide); }

}  // namespace skid::content
