// The free ride's drift scorer and its recovery: the lake that drowns a car, and the rewind.
#include "content/audio/sounds.h"
#include "content/scenes/free_ride_parts.h"
#include "content/world/free_ride_world.h"
#include "game/driving/drown_in_water.h"
#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/driving/rewind_manager.h"
#include "game/driving/select_car.h"
#include "game/driving/water_points.h"
#include "game/race/stoptime.h"
#include "game/scoring/drift_amount.h"
#include "game/scoring/floating_label.h"
#include "game/state/player_coins.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

// These are copied onto the scorer once, when buildDriftScorer runs, so changing a value here has
// no effect on a scorer that is already built.
struct DriftValues {
    float gaugeFillPerSecond = 100.0f;  // a drift starts scoring after about a second of sliding
    float pointsPerSecond = 120.0f;     // at the "1X" rung
    Color complete = Color::fromBytes(90, 230, 110);
    Color fail = Color::fromBytes(240, 70, 60);
};

// Sets neither place nor font size, so a label made here still has to be laid out; buildGame calls
// layOutFreeRideHud once the HUD's parts exist.
Text* hudLabel(const char* name, Transform& parent, const char* initial) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent);
    auto* text = go->addComponent<Text>();
    text->text = initial;
    return text;
}

}  // namespace

// Builds the scorer with its read-outs and returns it, because buildGame passes it on to the car
// loader, the stunt rigs and a ring mission.
DriftAmount* buildDriftScorer(Transform& hud, sfxPlay* effects) {
    const DriftValues values;
    // The template is a function that makes a fresh label at each call. It captures nothing, so it
    // stays valid after this function and its locals are gone.
    Resources::registerTemplate("DriftScoreLabel", [] {
        GameObject* label = GameObject::create("DriftScoreLabel");
        label->addComponent<Text>();
        label->addComponent<FloatingLabel>()->lifeSeconds = DriftAmount::kLabelSeconds;
        return label;
    });
    GameObject* canvas = GameObject::create("DriftCanvas");
    canvas->transform().setParent(&hud);
    // The scorer sits outside the canvas it drives, so hiding the canvas does not switch off the
    // component that has to show it again.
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
    // This one hangs from the HUD itself and not from the drift canvas, so it does not vanish with
    // the gauge.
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

// Returns the lake half wired: the drowning component has no car, cameras or screens until
// buildRecovery fills them in. The pause menu is built in between and already takes the lake.
Lake buildLake(const FreeRideLayout& layout, const FreeRideValues& values) {
    GameObject* water = GameObject::create("Water");
    water->setTag("Water");
    water->setLayer(layers::kWater);
    water->transform().setPosition(layout.lakeCentre);
    auto* volume = water->addComponent<BoxCollider>();
    // As a trigger the box reports the car without holding it up, so the car sinks in instead of
    // standing on the surface.
    volume->setIsTrigger(true);
    volume->setCenter({0.0f, 0.0f, 0.0f});
    // The layout holds half extents and the collider takes full ones, so a half width of 30
    // becomes 60. The box is centred on the lake's position, with half of its depth above that
    // height and half below.
    volume->setSize({layout.lakeHalfXM * 2.0f, values.lakeTriggerDepthM, layout.lakeHalfZM * 2.0f});
    Lake lake;
    lake.drown = water->addComponent<DrowInWater>();

    GameObject* points = GameObject::create("WaterPoints");
    lake.shore = points->addComponent<WaterPoints>();
    // Puts each point outside the water: with a half width of 30 the side points lie at 36 and -36
    // from the centre.
    const float margin = 6.0f;
    const Vec3 offsets[] = {{layout.lakeHalfXM + margin, 0.6f, 0.0f}, {-layout.lakeHalfXM - margin, 0.6f, 0.0f},
                            {0.0f, 0.6f, layout.lakeHalfZM + margin}, {0.0f, 0.6f, -layout.lakeHalfZM - margin}};
    for (Vec3 o : offsets) {
        GameObject* p = GameObject::create("shore");
        p->transform().setParent(&points->transform());
        p->transform().setPosition(layout.lakeCentre + o);
    }
    return lake;
}

// Runs after the car loader, cameras, screens and pause menu exist, since it only joins them. The
// lake is passed as const, yet the component it points to is changed here.
RewindManager* buildRecovery(const Lake& lake, const CarLoader& car, const FreeRideCameras& cameras,
                             const FreeRideScreens& screens, pauseMenu& pause, stoptime* slow,
                             LaneTrafficManager* traffic, TimeRewindManager* clock) {
    DrowInWater* drown = lake.drown;
    drown->moveon = car.loader;
    drown->cam = cameras.follow;
    drown->camPlayer = cameras.orbit;
    drown->AllUI = screens.hud;
    drown->DrownUI = screens.drown;
    drown->pause = &pause;
    drown->nitro = car.tank;

    // The rewind shares the loader and the follow camera with the lake, so both act on the same
    // car and view.
    auto* rewind = GameObject::create("RewindManager")->addComponent<RewindManager>();
    rewind->stopTime = slow;
    rewind->moveon = car.loader;
    rewind->cam = cameras.follow;
    rewind->traffic = traffic;
    rewind->timeRewind = clock;
    return rewind;
}

}  // namespace skid::content
