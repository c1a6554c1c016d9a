/*
 * Assembles the free-ride map from game objects, one function per part. Parts are wired by raw
 * pointers: the cameras, screens, map services and car loader come back as small structs that
 * later functions take as arguments. That fixes the order of calls: cameras before slow motion,
 * screens before the pause menu, the pause menu before the car loader, and the driving keys after
 * the loader, the rewind manager and slow motion.
 */
#include "content/scenes/free_ride_parts.h"

#include "content/audio/sounds.h"
#include "content/scene_parts.h"
#include "content/scenes/pause_screens.h"
#include "content/scenes/free_ride_hud.h"
#include "game/driving/change_controls.h"
#include "game/driving/driving_keys.h"
#include "game/driving/drown_in_water.h"
#include "game/driving/map_cameras.h"
#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/driving/rewind_manager.h"
#include "game/race/stoptime.h"
#include "game/driving/select_car.h"
#include "game/driving/water_points.h"
#include "game/scoring/drift_amount.h"
#include "game/state/config.h"
#include "game/state/gameplay_music.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/rewind.h"
#include "platform/resources.h"

namespace skid::content {

namespace {

GameObject* screen(const char* name, bool shown, Transform& parent) {
    GameObject* go = GameObject::create(name);
    // Set before the object joins its parent, so a hidden screen is never active under the HUD.
    go->setActive(shown);
    go->transform().setParent(&parent);
    return go;
}

// Config::isMan is read once, here: changing it later does not alter a walker already built. The
// object is returned inactive, so whoever puts the player on foot has to activate it.
GameObject* buildWalker() {
    // The look chosen in the garage or the intro preview of an earlier visit.
    GameObject* walker = walkingFigure("playersingle", Config::isMan ? FigureKind::Man : FigureKind::Woman);
    walker->setTag("playersingle");
    walker->setActive(false);
    return walker;
}

}  // namespace

FreeRideCameras buildCameras(const FreeRideValues& values) {
    FreeRideCameras cameras;
    cameras.main = GameObject::create("Main Camera");
    cameras.main->setTag("MainCamera");
    cameras.main->addComponent<Camera>()->farClip = values.cameraFarClip;
    cameras.main->addComponent<LimitRenderDistance>();
    cameras.grey = cameras.main->addComponent<ColorCorrectionEffect>();
    // Off at the start; buildSlowMotion hands this same effect to stoptime.
    cameras.grey->setEnabled(false);
    cameras.follow = cameras.main->addComponent<VehicleCamera>();

    cameras.walker = buildWalker();
    cameras.walkCamera = GameObject::create("PlayerCamera");
    cameras.walkCamera->addComponent<Camera>();
    cameras.orbit = cameras.walkCamera->addComponent<OrbitCamera>();
    // Target and camera both start inactive, but the link is made now, so the camera already has
    // its target when it is switched on.
    cameras.orbit->target = cameras.walker;
    cameras.walkCamera->setActive(false);
    return cameras;
}

// Returns just the sound player and the clock, which buildPauseMenu takes as arguments; the level
// line and the skid marks are created and left to run by themselves.
MapServices buildMapServices() {
    GameObject* effectsObject = GameObject::create("sfxPlay");
    effectsObject->addComponent<AudioSource>();
    MapServices out;
    out.effects = effectsObject->addComponent<sfxPlay>();
    GameObject::create("LevelLine")->addComponent<LevelLine>();
    GameObject::create("SkidMarks")->addComponent<SkidMarkManager>();
    out.clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
    return out;
}

stoptime* buildSlowMotion(const FreeRideCameras& cameras) {
    auto* slow = GameObject::create("SlowMotion")->addComponent<stoptime>();
    slow->color = cameras.grey;
    // Taken from the pause menu's constant so that both agree on what normal speed is.
    slow->playTimeScale = pauseMenu::kPlayTimeScale;
    return slow;
}

FreeRideScreens buildScreens() {
    FreeRideScreens screens;
    screens.hud = GameObject::create("HUD");
    Transform& hud = screens.hud->transform();
    // The one screen shown at the start; the walking and drowning screens wait hidden beside it.
    screens.car = screen("CarUI", true, hud);
    screens.walk = screen("PlayerUI", false, hud);
    screens.drown = screen("DrownUI", false, hud);
    return screens;
}

// Needs the HUD and car screens to exist, as both are dereferenced for buildPauseScreens. The
// other pointers are only stored.
pauseMenu* buildPauseMenu(const FreeRideValues& values, const FreeRideScreens& screens, const FreeRideCameras& cameras,
                          TimeRewindManager* clock, const Lake& lake, sfxPlay* effects) {
    auto* pause = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
    pause->UnWater = screens.drown;
    pause->controlsUI = screens.car;
    pause->allUI = screens.hud;
    pause->timeRewind = clock;
    // One value fills both fields, so the wait starts at its maximum: 3.0 seconds each with the
    // default values.
    pause->waterWait = pause->maxWaterWait = values.waterWaitSeconds;
    pause->drowWwater = lake.drown;
    pause->waterPoints = lake.shore;
    pause->camera = cameras.follow;
    pause->sfx = effects;
    // The same object as controlsUI above; replace the car screen in both fields.
    pause->carUI = screens.car;
    pause->click = Resources::load<AudioClip>(kButtonClickClip);
    // Comes last, so the menu it receives already has its fields filled.
    buildPauseScreens(*pause, screens.hud->transform(), screens.car->transform());
    return pause;
}

CarLoader buildCarLoader(const FreeRideValues& values, const std::array<Transform*, 6>& spawns,
                         const FreeRideCameras& cameras, const FreeRideScreens& screens, pauseMenu& pause,
                         LaneTrafficManager* traffic, DriftAmount* drift) {
    CarLoader car;
    GameObject* controls = GameObject::create("Controls");
    // Parented before the pedals are added, because they must sit under the HUD.
    controls->transform().setParent(&screens.car->transform(), false);
    addPedals(*controls);
    car.panel = controls->addComponent<VehicleControlPanel>();
    car.layouts = controls->addComponent<changeControls>();
    car.layouts->controls = car.panel;

    GameObject* moveOn = GameObject::create("MoveOn");
    car.tank = moveOn->addComponent<nitro>();
    car.tank->force = values.nitroForceNewtons;
    car.tank->minusSpeed = values.nitroDrainPerSecond;
    car.tank->addSpeed = values.nitroTopUpPerSecond;
    auto* hiss = moveOn->addComponent<AudioSource>();
    hiss->clip = Resources::load<AudioClip>(kNitroClip);
    // Looped so that the hiss can outlast the length of its clip.
    hiss->loop = true;
    car.tank->NitroSound = hiss;
    SelectCar* loader = car.loader = moveOn->addComponent<SelectCar>();
    // Keeps the order of the array: entry i of spawnPoses is spawns[i], for all six.
    for (Transform* s : spawns) loader->spawnPoses.emplace_back(s);
    loader->cam = cameras.follow;
    loader->pause = &pause;
    loader->traffic = traffic;
    loader->AiCount = values.trafficCars;
    // There is one walker, built with the chosen look, so both fields point to it and either
    // choice brings up the same figure.
    loader->man = loader->girl = cameras.walker;
    loader->playerCamera = cameras.walkCamera;
    loader->carUI = screens.car;
    loader->playerUI = screens.walk;
    loader->controls = car.panel;
    loader->drift = drift;
    return car;
}

// Creates just the key handler and points it at parts built earlier; the tank, loader and layouts
// must come from the same CarLoader, or the keys would act on another car's parts.
DrivingKeys* buildDrivingKeys(const CarLoader& car, RewindManager* rewind, stoptime* slow) {
    auto* keys = GameObject::create("DrivingKeys")->addComponent<DrivingKeys>();
    keys->moveOn = car.loader;
    keys->rewind = rewind;
    keys->slowMotion = slow;
    keys->layouts = car.layouts;
    keys->tank = car.tank;
    return keys;
}

void buildGameplayMusic() {
    GameObject* music = GameObject::create("GameplayMusic");
    auto* track = music->addComponent<AudioSource>();
    track->clip = Resources::load<AudioClip>("ost2");
    track->loop = true;
    track->playOnAwake = true;
    // Added once the source has its clip and settings, so the component joins a track that is
    // ready to play.
    music->addComponent<gameplayMusic>();
}

}  // namespace skid::content
