#include "content/scenes/free_ride_hud.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/scene_parts.h"
#include "content/scenes/hud_sprites.h"
#include "game/driving/nitro.h"
#include "game/driving/speed_panel.h"
#include "game/pickups/info_pickup.h"
#include "game/state/level_line.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid::content {

namespace {

// Corners and edges of the screen, as anchor-and-pivot points.
constexpr Vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f}, kCentre{0.5f, 0.5f};

struct HudLook {
    Color panel{0.05f, 0.07f, 0.12f, 0.55f};
    Color gold = Color::fromBytes(255, 210, 70);
    Color nitroBlue = Color::fromBytes(60, 170, 255);
    Color nitroPending = Color::fromBytes(170, 230, 255, 170);
    Color expGreen = Color::fromBytes(110, 230, 120);
    float margin = 24.0f;
    Vec2 buttonSize{340.0f, 64.0f};
    float buttonSpacing = 80.0f;
};

RectTransform& rectOf(GameObject& go) {
    RectTransform* rect = go.getComponent<RectTransform>();
    return rect ? *rect : *go.addComponent<RectTransform>();
}

// Places the object at `path` below `root`, when the builders made it.
GameObject* place(Transform& root, const char* path, Vec2 corner, Vec2 position, Vec2 size) {
    Transform* t = root.find(path);
    if (!t) return nullptr;
    rectOf(t->gameObject()).place(corner, position, size);
    return &t->gameObject();
}

Text* style(GameObject* go, int fontSize, TextAnchor alignment, Color color) {
    Text* text = go ? go->getComponent<Text>() : nullptr;
    if (!text) return nullptr;
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;  // read-outs never take the pointer from the game
    return text;
}

Text* readout(const char* name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, int fontSize,
              TextAnchor alignment, Color color) {
    GameObject* go = child(name, parent);
    go->addComponent<RectTransform>()->place(corner, position, size);
    go->addComponent<Text>();
    return style(go, fontSize, alignment, color);
}

// A needle standing up from `centre` (bottom-right anchored): its pivot is its foot, so turning
// its object about z sweeps it round the dial.
void needle(Transform& root, const char* path, Vec2 centre, Vec2 size, Color color) {
    Transform* t = root.find(path);
    if (!t) return;
    RectTransform& rect = rectOf(t->gameObject());
    rect.anchorMin = rect.anchorMax = kBottomRight;
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    if (auto* image = t->gameObject().getComponent<UiImage>()) {
        image->color = color;
        image->raycastTarget = false;
    }
}

// A backdrop goes first among its siblings, under the read-outs it frames.
UiImage* backdrop(const char* name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, Color color) {
    GameObject* go = child(name, parent);
    go->transform().setAsFirstSibling();
    go->addComponent<RectTransform>()->place(corner, position, size);
    auto* image = go->addComponent<UiImage>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

UiImage* bar(const char* name, Transform& parent, Vec2 corner, Vec2 position, Vec2 size, Color color, bool filled) {
    GameObject* go = child(name, parent);
    go->addComponent<RectTransform>()->place(corner, position, size);
    auto* image = go->addComponent<UiImage>();
    image->color = color;
    image->filled = filled;
    image->raycastTarget = false;
    return image;
}

// Full-screen panels with a title on top and their buttons stacked in the middle.
void layOutScreen(Transform& hud, const char* name, const HudLook& look) {
    Transform* screen = hud.find(name);
    if (!screen) return;
    rectOf(screen->gameObject()).stretch();
    screen->setAsLastSibling();  // drawn over the read-outs
    float y = look.buttonSpacing;
    for (int i = 0; i < screen->childCount(); ++i) {
        GameObject& item = screen->child(i)->gameObject();
        if (item.name() == "Title") {
            rectOf(item).place(kTop, {0.0f, -110.0f}, {900.0f, 80.0f});
            style(&item, 56, TextAnchor::MiddleCenter, Color::white());
            continue;
        }
        if (!item.getComponent<Button>()) continue;
        rectOf(item).place(kCentre, {0.0f, y}, look.buttonSize);
        y -= look.buttonSpacing;
        if (Transform* label = item.transform().find("Label")) {
            rectOf(label->gameObject()).stretch();
            style(&label->gameObject(), 30, TextAnchor::MiddleCenter, Color::white());
        }
    }
}

// A pedal of the on-screen controls, held while the pointer presses it.
void pedal(Transform& layout, const char* input, const char* caption, Vec2 corner, Vec2 position) {
    GameObject* go = child(input, layout);
    go->addComponent<RectTransform>()->place(corner, position, {110.0f, 110.0f});
    go->addComponent<UiImage>()->color = Color{1.0f, 1.0f, 1.0f, 0.22f};
    go->addComponent<PanelButton>()->input = input;
    GameObject* text = child("Label", go->transform());
    text->addComponent<RectTransform>()->stretch();
    text->addComponent<Text>()->text = caption;
    style(text, 26, TextAnchor::MiddleCenter, Color::white());
}

}  // namespace

void addPedals(GameObject& controls) {
    const HudLook look;
    GameObject* layout = child("Buttons", controls.transform());
    layout->addComponent<RectTransform>()->stretch();
    Transform& t = layout->transform();
    pedal(t, "Left", "<", kBottomLeft, {look.margin, 90.0f});
    pedal(t, "Right", ">", kBottomLeft, {look.margin + 126.0f, 90.0f});
    pedal(t, "Gas", "GAS", kBottomRight, {-look.margin, 160.0f});
    pedal(t, "Brake", "BRAKE", kBottomRight, {-look.margin - 126.0f, 160.0f});
    pedal(t, "Handbrake", "DRIFT", kBottomRight, {-look.margin - 252.0f, 160.0f});
}

SkipCutscene* buildSkipButton() {
    const HudLook look;
    // Its own canvas: the HUD is hidden while a fly-over plays.
    GameObject* screen = GameObject::create("FlyOverUI");
    screen->addComponent<Canvas>()->sortingOrder = 1;
    auto* skip = screen->addComponent<SkipCutscene>();
    GameObject* go = child("SkipButton", screen->transform());
    go->addComponent<RectTransform>()->place(kBottomRight, {-look.margin, look.margin}, {280.0f, 64.0f});
    auto* image = go->addComponent<UiImage>();
    image->color = Color{0.05f, 0.07f, 0.12f, 0.7f};
    auto* button = go->addComponent<Button>();
    button->targetGraphic = image;
    button->addListener([skip = Handle<SkipCutscene>(skip)] {
        if (skip) skip->Skip();
    });
    GameObject* text = child("Label", go->transform());
    text->addComponent<RectTransform>()->stretch();
    text->addComponent<Text>()->text = "SKIP  [RETURN]";
    style(text, 28, TextAnchor::MiddleCenter, Color::white());
    // On the button: the key works only while the button is up.
    auto* key = go->addComponent<KeyShortcut>();
    key->key = Key::Return;
    key->buttons.emplace_back(button);
    skip->button = go;
    go->setActive(false);
    return skip;
}

void layOutFreeRideHud(GameObject& hud, nitro& tank, SpeedPanel* dials) {
    const HudLook look;
    Transform& root = hud.transform();
    hud.addComponent<Canvas>();

    // Top middle: the drift gauge, a ring that fills round, with the multiplier inside it and
    // the points below.
    if (Transform* gauge = root.find("DriftCanvas/DriftGauge")) {
        gauge->setAsFirstSibling();  // under the multiplier
        // Pivot at its middle: a full gauge spins in place.
        RectTransform& ring = rectOf(gauge->gameObject());
        ring.place(kTop, {0.0f, -72.0f}, {104.0f, 104.0f});
        ring.pivot = kCentre;
        if (auto* fill = gauge->gameObject().getComponent<UiImage>()) {
            fill->color = look.gold;
            fill->sprite = gaugeRingSprite();
            fill->raycastTarget = false;
        }
    }
    style(place(root, "DriftCanvas/DriftMultiplier", kTop, {0.0f, -40.0f}, {96.0f, 56.0f}), 40, TextAnchor::MiddleCenter,
          Color::white());
    style(place(root, "DriftCanvas/DriftPoints", kTop, {0.0f, -128.0f}, {400.0f, 50.0f}), 40, TextAnchor::MiddleCenter,
          look.gold);
    // Banked drifts float up from here; the labels copy this spot through its transform.
    if (Transform* spot = root.find("DriftCanvas/DriftLabelSpot")) {
        spot->setLocalPosition({0.0f, 70.0f, 0.0f});
        style(&spot->gameObject(), 36, TextAnchor::MiddleCenter, Color::white());
    }

    // Top right: the wallet and this run's coins, each with what it counts.
    backdrop("WalletPanel", root, kTopRight, {-look.margin + 12.0f, -look.margin + 12.0f}, {300.0f, 112.0f}, look.panel);
    style(place(root, "DriftCoins", kTopRight, {-look.margin, -look.margin}, {280.0f, 50.0f}), 40,
          TextAnchor::MiddleRight, look.gold);
    style(place(root, "RunCoins", kTopRight, {-look.margin, -look.margin - 52.0f}, {280.0f, 36.0f}), 26,
          TextAnchor::MiddleRight, Color::white());
    readout("CoinsLabel", root, kTopRight, {-look.margin, -look.margin}, {280.0f, 50.0f}, 22, TextAnchor::MiddleLeft,
            look.gold)
        ->text = "COINS";
    readout("RunCoinsLabel", root, kTopRight, {-look.margin, -look.margin - 52.0f}, {280.0f, 36.0f}, 20,
            TextAnchor::MiddleLeft, Color::white())
        ->text = "THIS RUN";

    // Top left: the player level and the way to the next one.
    backdrop("LevelPanel", root, kTopLeft, {look.margin - 12.0f, -look.margin + 12.0f}, {300.0f, 150.0f}, look.panel);
    GameObject* level = child("LevelReadout", root);
    auto* levelUi = level->addComponent<levelLineUI>();
    readout("LevelLabel", root, kTopLeft, {look.margin, -look.margin}, {276.0f, 44.0f}, 24, TextAnchor::MiddleLeft,
            look.expGreen)
        ->text = "LEVEL";
    levelUi->lvlN = readout("LevelNumber", root, kTopLeft, {look.margin + 96.0f, -look.margin}, {180.0f, 44.0f},
                            34, TextAnchor::MiddleLeft, Color::white());
    bar("LevelBarBack", root, kTopLeft, {look.margin, -look.margin - 54.0f}, {276.0f, 14.0f}, look.panel, false);
    levelUi->img = bar("LevelBar", root, kTopLeft, {look.margin, -look.margin - 54.0f}, {276.0f, 14.0f}, look.expGreen, true);

    // Under it, the stars picked up; the counter moves its digits itself.
    place(root, "StarsCounter", kTopLeft, {look.margin + 150.0f, -look.margin - 100.0f}, {120.0f, 44.0f});
    style(place(root, "StarsCounter/Stars", kCentre, {}, {120.0f, 44.0f}), 30, TextAnchor::MiddleCenter, look.gold);
    readout("StarsLabel", root, kTopLeft, {look.margin, -look.margin - 100.0f}, {150.0f, 44.0f}, 22,
            TextAnchor::MiddleLeft, Color::white())
        ->text = "STARS";

    // Bottom right: speed and the nitro tank.
    backdrop("SpeedPanelBack", root, kBottomRight, {-look.margin + 12.0f, look.margin - 12.0f}, {320.0f, 120.0f},
             look.panel);
    if (dials) {
        dials->speedText = readout("SpeedText", root, kBottomRight, {-look.margin, look.margin + 40.0f}, {296.0f, 60.0f},
                                   48, TextAnchor::MiddleRight, Color::white());
        // Beside the digits, one dial with both needles: speed long and white, revs short and red.
        const Vec2 dialCentre{-look.margin - 350.0f, look.margin + 55.0f};
        backdrop("DialBack", root, kBottomRight, dialCentre + Vec2{62.0f, -62.0f}, {124.0f, 124.0f}, look.panel)
            ->sprite = dialFaceSprite();
        needle(root, "SpeedPanel/SpeedNeedle", dialCentre, {6.0f, 50.0f}, Color::white());
        needle(root, "SpeedPanel/TachoNeedle", dialCentre, {6.0f, 34.0f}, Color::fromBytes(255, 90, 70));
    }
    readout("NitroLabel", root, kBottomRight, {-look.margin, look.margin + 12.0f}, {296.0f, 26.0f}, 20,
            TextAnchor::MiddleLeft, look.nitroBlue)
        ->text = "NITRO";
    bar("NitroBack", root, kBottomRight, {-look.margin, look.margin}, {200.0f, 16.0f}, look.panel, false);
    tank.fillNitroAdd = bar("NitroPending", root, kBottomRight, {-look.margin, look.margin}, {200.0f, 16.0f},
                            look.nitroPending, true);
    tank.fillNitro = bar("NitroFill", root, kBottomRight, {-look.margin, look.margin}, {200.0f, 16.0f}, look.nitroBlue, true);

    // Bottom left: the keys, for a player at a keyboard, on a backing the road cannot paint over.
    backdrop("KeysHintBack", root, kBottomLeft, {look.margin - 8.0f, look.margin - 8.0f}, {680.0f, 64.0f}, look.panel);
    readout("KeysHint", root, kBottomLeft, {look.margin, look.margin}, {900.0f, 60.0f}, 18, TextAnchor::LowerLeft,
            Color{1.0f, 1.0f, 1.0f, 0.9f})
        ->text = "Arrows/WASD drive  Space hand brake  Shift nitro  R reset  Q rewind  F slow motion\n"
                 "E get out  Esc pause  C controls  mouse drag in the air: flip";

    place(root, "CarUI/PauseButton", kTopRight, {-look.margin, -150.0f}, {72.0f, 72.0f});
    for (const char* screen : {"PauseUI", "LoadingUI", "CompleteRaceUI", "FailedUI"}) layOutScreen(root, screen, look);
    style(place(root, "FlightBonusText", kTop, {0.0f, -180.0f}, {600.0f, 44.0f}), 32, TextAnchor::MiddleCenter,
          Color::white());
}

}  // namespace skid::content
