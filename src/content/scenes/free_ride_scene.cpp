// Build index 2: the free-ride world with the player's car, recovery, slow motion and the
// driving cameras.
#include "content/content.h"
#include "content/scene_parts.h"
#include "content/audio/sounds.h"
#include "content/scenes/free_ride_hud.h"
#include "content/scenes/pause_screens.h"
#include "content/world/pickups.h"
#include "content/world/stunt_rigs.h"
#include "content/world/tutorial_set.h"
#include "content/world/free_ride_world.h"
#include "game/driving/camera_move.h"
#include "game/driving/change_controls.h"
#include "game/driving/driving_keys.h"
#include "game/driving/drown_in_water.h"
#include "game/driving/map_cameras.h"
#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/driving/rewind_manager.h"
#include "game/driving/select_car.h"
#include "game/driving/water_points.h"
#include "game/race/stoptime.h"
#include "game/scoring/drift_amount.h"
#include "game/scoring/floating_label.h"
#include "game/state/player_coins.h"
#include "game/state/gameplay_music.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/lane_traffic.h"
#include "platform/orbit_camera.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/rewind.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace skid::content {

namespace {

struct DriftValues {
    float gaugeFillPerSecond = 100.0f;  // a drift starts scoring after about a second of sliding
    float pointsPerSecond = 120.0f;     // at the "1X" rung
    Color complete = Color::fromBytes(90, 230, 110);
    Color fail = Color::fromBytes(240, 70, 60);
};

struct FreeRideValues {
    int trafficCars = 20;           // asked of the lane traffic at start
    float nitroForceNewtons = 7000.0f;
    float nitroDrainPerSecond = 0.22f;
    float nitroTopUpPerSecond = 0.6f;
    float waterWaitSeconds = 3.0f;  // the drowning screen before the car is back ashore
    float cameraFarClip = 1500.0f;
    float lakeTriggerDepthM = 3.0f;
};

GameObject* screen(const char* name, bool shown) {
    GameObject* go = GameObject::create(name);
    go->setActive(shown);
    return go;
}

Text* hudLabel(const char* name, Transform& parent, const char* initial) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent);
    auto* text = go->addComponent<Text>();
    text->text = initial;
    return text;
}

/// The drift scorer on "Drifting" with its read-outs; its wheels come from the car loader.
DriftAmount* buildDriftScorer(Transform& hud, sfxPlay* effects) {
    const DriftValues values;
    Resources::registerTemplate("DriftScoreLabel", [] {
        GameObject* label = GameObject::create("DriftScoreLabel");
        label->addComponent<Text>();
        label->addComponent<FloatingLabel>()->lifeSeconds = DriftAmount::kLabelSeconds;
        return label;
    });
    GameObject* canvas = GameObject::create("DriftCanvas");
    canvas->transform().setParent(&hud);
    GameObject* drifting = GameObject::create("Drifting");
    auto* drift = drifting->addComponent<DriftAmount>();
    drift->speedAdd = values.gaugeFillPerSecond;
    drift->scoreSpeed = values.pointsPerSecond;
    drift->completeColor = values.complete;
    drift->failColor = values.fail;
    drift->driftCanvas = canvas;
    drift->driftText = hudLabel("DriftPoints", canvas->transform(), "");
    drift->driftXText = hudLabel("DriftMultiplier", canvas->transform(), "1X");
    drift->addText = hudLabel("DriftLabelSpot", canvas->transform(), "");
    drift->driftCoins = hudLabel("DriftCoins", hud, "0");
    GameObject* gauge = GameObject::create("DriftGauge");
    gauge->transform().setParent(&canvas->transform());
    auto* fill = gauge->addComponent<UiImage>();
    fill->filled = true;
    fill->fillMethod = FillMethod::Radial360;
    drift->driftWheel = fill;
    drift->sfx = effects;
    drift->addSFX = Resources::load<AudioClip>(kCoinClip);
    auto* coins = drifting->addComponent<PlayerCoins>();
    coins->inGame = true;
    coins->drift = drift;
    coins->text = hudLabel("RunCoins", hud, "0");
    return drift;
}

GameObject* buildWalker() {
    GameObject* walker = walkingFigure("playersingle");
    walker->setTag("playersingle");
    walker->setActive(false);
    return walker;
}

void buildLake(const FreeRideLayout& layout, const FreeRideValues& values, DrowInWater*& drown, WaterPoints*& shore) {
    GameObject* water = GameObject::create("Water");
    water->setTag("Water");
    water->setLayer(layers::kWater);
    water->transform().setPosition(layout.lakeCentre);
    auto* volume = water->addComponent<BoxCollider>();
    volume->setIsTrigger(true);
    volume->setCenter({0.0f, 0.0f, 0.0f});
    volume->setSize({layout.lakeHalfXM * 2.0f, values.lakeTriggerDepthM, layout.lakeHalfZM * 2.0f});
    drown = water->addComponent<DrowInWater>();

    GameObject* points = GameObject::create("WaterPoints");
    shore = points->addComponent<WaterPoints>();
    const float margin = 6.0f;
    const Vec3 offsets[] = {{layout.lakeHalfXM + margin, 0.6f, 0.0f}, {-layout.lakeHalfXM - margin, 0.6f, 0.0f},
                            {0.0f, 0.6f, layout.lakeHalfZM + margin}, {0.0f, 0.6f, -layout.lakeHalfZM - margin}};
    for (Vec3 o : offsets) {
        GameObject* p = GameObject::create("shore");
        p->transform().setParent(&points->transform());
        p->transform().setPosition(layout.lakeCentre + o);
    }
}

void buildGame(const FreeRideLayout& layout, const FreeRideValues& values, const std::array<Transform*, 6>& spawns,
               GameObject& gameRoot) {
    CreationRoot inGame(gameRoot.transform());
    // Cameras first: the car loader hands the car to the follow camera when it wakes.
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<Camera>();
    camera->farClip = values.cameraFarClip;
    cameraObject->addComponent<LimitRenderDistance>();
    auto* grey = cameraObject->addComponent<ColorCorrectionEffect>();
    grey->setEnabled(false);
    auto* follow = cameraObject->addComponent<VehicleCamera>();

    GameObject* walker = buildWalker();
    GameObject* walkCamera = GameObject::create("PlayerCamera");
    walkCamera->addComponent<Camera>();
    auto* orbit = walkCamera->addComponent<OrbitCamera>();
    orbit->target = walker;
    walkCamera->setActive(false);

    GameObject* effects = GameObject::create("sfxPlay");
    effects->addComponent<AudioSource>();
    effects->addComponent<sfxPlay>();
    GameObject::create("LevelLine")->addComponent<LevelLine>();
    GameObject::create("SkidMarks")->addComponent<SkidMarkManager>();
    auto* clock = GameObject::create("TimeRewind")->addComponent<TimeRewindManager>();
    auto* traffic = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();

    GameObject* slowMotion = GameObject::create("SlowMotion");
    auto* slow = slowMotion->addComponent<stoptime>();
    slow->color = grey;
    slow->playTimeScale = pauseMenu::kPlayTimeScale;

    DrowInWater* drown = nullptr;
    WaterPoints* shore = nullptr;
    buildLake(layout, values, drown, shore);

    GameObject* hud = GameObject::create("HUD");
    GameObject* carScreen = screen("CarUI", true);
    carScreen->transform().setParent(&hud->transform());
    GameObject* walkScreen = screen("PlayerUI", false);
    walkScreen->transform().setParent(&hud->transform());
    GameObject* drownScreen = screen("DrownUI", false);
    drownScreen->transform().setParent(&hud->transform());

    DriftAmount* drift = buildDriftScorer(hud->transform(), effects->getComponent<sfxPlay>());

    GameObject* pauseObject = GameObject::create("PauseMenu");
    auto* pause = pauseObject->addComponent<pauseMenu>();
    pause->UnWater = drownScreen;
    pause->controlsUI = carScreen;
    pause->allUI = hud;
    pause->timeRewind = clock;
    pause->waterWait = pause->maxWaterWait = values.waterWaitSeconds;
    pause->drowWwater = drown;
    pause->waterPoints = shore;
    pause->camera = follow;
    pause->sfx = effects->getComponent<sfxPlay>();
    pause->carUI = carScreen;
    pause->click = Resources::load<AudioClip>(kButtonClickClip);
    buildPauseScreens(*pause, hud->transform(), carScreen->transform());

    GameObject* controls = GameObject::create("Controls");
    controls->transform().setParent(&carScreen->transform(), false);
    addPedals(*controls);
    auto* panel = controls->addComponent<VehicleControlPanel>();
    auto* layouts = controls->addComponent<changeControls>();
    layouts->controls = panel;

    GameObject* moveOn = GameObject::create("MoveOn");
    auto* tank = moveOn->addComponent<nitro>();
    tank->force = values.nitroForceNewtons;
    tank->minusSpeed = values.nitroDrainPerSecond;
    tank->addSpeed = values.nitroTopUpPerSecond;
    auto* hiss = moveOn->addComponent<AudioSource>();
    hiss->clip = Resources::load<AudioClip>(kNitroClip);
    hiss->loop = true;
    tank->NitroSound = hiss;
    auto* loader = moveOn->addComponent<SelectCar>();
    for (Transform* s : spawns) loader->spawnPoses.emplace_back(s);
    loader->cam = follow;
    loader->pause = pause;
    loader->traffic = traffic;
    loader->AiCount = values.trafficCars;
    loader->man = loader->girl = walker;
    loader->playerCamera = walkCamera;
    loader->carUI = carScreen;
    loader->playerUI = walkScreen;
    loader->controls = panel;
    loader->drift = drift;
    buildFreeRidePickups(*loader, effects->getComponent<sfxPlay>(), *hud, layout, PickupValues{}, buildSkipButton());
    pause->moveon = loader;
    SpeedPanel* dials = buildSpeedPanel(hud->transform(), *loader);
    buildStuntRigs(*loader, *pause, *drift, effects->getComponent<sfxPlay>(), hud->transform());
    addStuntControls(*cameraObject, loader, effects->getComponent<sfxPlay>());
    layOutFreeRideHud(*hud, *tank, dials);

    drown->moveon = loader;
    drown->cam = follow;
    drown->camPlayer = orbit;
    drown->AllUI = hud;
    drown->DrownUI = drownScreen;
    drown->pause = pause;
    drown->nitro = tank;

    auto* rewind = GameObject::create("RewindManager")->addComponent<RewindManager>();
    rewind->stopTime = slow;
    rewind->moveon = loader;
    rewind->cam = follow;
    rewind->traffic = traffic;
    rewind->timeRewind = clock;

    auto* keys = GameObject::create("DrivingKeys")->addComponent<DrivingKeys>();
    keys->moveOn = loader;
    keys->rewind = rewind;
    keys->slowMotion = slow;
    keys->layouts = layouts;
    keys->tank = tank;

    GameObject* music = GameObject::create("GameplayMusic");
    auto* track = music->addComponent<AudioSource>();
    track->clip = Resources::load<AudioClip>("ost2");
    track->loop = true;
    track->playOnAwake = true;
    music->addComponent<gameplayMusic>();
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
