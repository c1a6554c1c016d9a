/*
 * Builds the stunt tutorial as one tree under a "Preview" root, so removing that root removes the
 * whole run. StuntPreview is its centre: it holds the car, camera, slow motion, hints and fade,
 * and two trigger boxes past the ramp point back to it. buildTutorialRun makes an active run;
 * buildTutorialSet puts one to sleep beside the game and adds the choice between them, while
 * registerTutorialResource makes a new one on request. addStuntControls is separate and equips the
 * gameplay camera with swipe stunts.
 */
#include "content/world/tutorial_set.h"

#include <memory>

#include "content/audio/sounds.h"
#include "content/cars/cars.h"
#include "content/world/world_meshes.h"
#include "game/driving/select_car.h"
#include "game/race/stoptime.h"
#include "game/state/sfx_play.h"
#include "game/stunts/example_scene.h"
#include "game/stunts/preview_one.h"
#include "game/stunts/stunt_preview.h"
#include "game/stunts/swipe_gate.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/swipe.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace skid::content {

namespace {

// Parenting with `false` keeps the local pose, so positions count from the parent and the set
// turns as a whole with its heading.
GameObject* child(const char* name, GameObject& parent, Vec3 localPosition = {}) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent.transform(), false);
    go->transform().setLocalPosition(localPosition);
    return go;
}

/// A trigger box from `nearZ` to `farZ` ahead of the start, from `bottom` to `top` above it.
void trigger(const char* name, GameObject& set, const TutorialSetValues& v, float nearZ, float farZ, float bottom,
                     float top, StuntPreview* stunt, bool endJump) {
    // The box is centred on its object, so the object goes to the middle of both ranges. The
    // default freeze box, 48 to 50 m ahead and 3.2 to 11.2 m up, gets its centre at z = 49, y =
    // 7.2 and a size of 8 m by 2 m.
    GameObject* go = child(name, set, {0.0f, (bottom + top) * 0.5f, (nearZ + farZ) * 0.5f});
    auto* box = go->addComponent<BoxCollider>();
    box->setSize({v.triggerWidthM, top - bottom, farZ - nearZ});
    box->setIsTrigger(true);
    auto* check = go->addComponent<jumpchecker>();
    check->stunt = stunt;
    check->endJump = endJump;
}

GameObject* hint(const char* name, GameObject& ui, const std::string& text, const TutorialSetValues& v, bool shown) {
    GameObject* go = child(name, ui);
    // Low in the middle of the screen, clear of the car.
    go->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0.0f, -200.0f}, {1000.0f, 90.0f});
    auto* label = go->addComponent<Text>();
    label->alignment = TextAnchor::MiddleCenter;
    label->bold = true;
    // Lets touches through, so the wide text doesn't block a swipe that starts on it.
    label->raycastTarget = false;
    label->text = text;
    label->color = v.hintColor;
    label->fontSize = v.hintFontSize;
    go->setActive(shown);
    return go;
}

void buildRamp(GameObject& set, const TutorialSetValues& v) {
    GameObject* ramp = child("TutorialRamp", set, {0.0f, 0.0f, v.rampFootM});
    // One mesh serves both drawing and collision, so the wheels meet the surface the player sees.
    // Its foot is at local z = 0, which puts the default ramp from 30 to 44 m ahead.
    auto mesh = std::make_shared<Mesh>(rampMesh(v.rampWidthM, v.rampLengthM, v.rampHeightM, v.rampTop, v.rampSide));
    ramp->addComponent<MeshFilter>()->mesh = mesh;
    ramp->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>("TutorialRamp"));
    ramp->addComponent<MeshCollider>()->setMesh(mesh);
}

}  // namespace

ExampleScene* addStuntControls(GameObject& cameraObject, SelectCar* loader, sfxPlay* effects,
                               const StuntControlValues& values) {
    auto* stunts = cameraObject.addComponent<ExampleScene>();
    stunts->forceRot = values.swipeTorque;
    stunts->selectCar = loader;
    stunts->sfx = effects;
    stunts->audi = Resources::load<AudioClip>(kWhooshClip);
    // Links both ways, so the loader can reach the controls too. Without a loader, `selectCar`
    // stays null and the car must come from elsewhere.
    if (loader) loader->example = stunts;

    GameObject* swipeObject = GameObject::create("SwipeController");
    auto* recogniser = swipeObject->addComponent<SwipeController>();
    recogniser->minSwipePixels = values.minSwipePixels;
    recogniser->diagonalSectorDegrees = values.diagonalSectorDegrees;
    // The gate shares the recogniser's object and leads to the same ExampleScene that sits on the
    // camera.
    swipeObject->addComponent<SwipeGate>()->example = stunts;
    return stunts;
}

TutorialSet buildTutorialRun(GameObject& gameRoot, const TutorialSetValues& v) {
    TutorialSet set;
    GameObject* preview = GameObject::create("Preview");
    preview->transform().setPositionAndRotation(v.startPosition, Quat::euler(0.0f, v.headingDegrees, 0.0f));
    set.preview = preview;
    buildRamp(*preview, v);

    GameObject* carObject = buildPlayerCar(v.carId);
    carObject->transform().setParent(&preview->transform(), false);
    // Set after parenting, so the drop height counts from the start point and not from the world's
    // origin.
    carObject->transform().setLocalPosition({0.0f, v.carDropM, 0.0f});

    GameObject* cameraObject = child("TutorialCamera", *preview);
    cameraObject->addComponent<Camera>();
    auto* grey = cameraObject->addComponent<ColorCorrectionEffect>();
    grey->setEnabled(false);
    // Only the colour effect of this slow motion is used, so it never drives the clock.
    auto* slow = cameraObject->addComponent<stoptime>();
    slow->color = grey;
    slow->setEnabled(false);
    auto* follow = cameraObject->addComponent<VehicleCamera>();
    follow->target = carObject;

    GameObject* ui = child("TutorialUI", *preview);
    ui->addComponent<Canvas>()->sortingOrder = 2;  // over everything, the fade above all
    GameObject* swipeDown = hint("SwipeDownHint", *ui, v.swipeDownHint, v, false);
    GameObject* swipeGas = hint("GasHint", *ui, v.gasHint, v, true);
    // Created after the hints, so it is drawn over them. It starts fully clear and ignores
    // touches, so it hides and blocks nothing until its colour changes.
    GameObject* fade = child("Black", *ui);
    fade->addComponent<RectTransform>()->stretch();
    auto* black = fade->addComponent<UiImage>();
    black->color = Color::clear();
    black->raycastTarget = false;

    // The run needs its own sound player, because the game's objects may be asleep under
    // `gameRoot` while it plays.
    GameObject* sound = child("TutorialSfx", *preview);
    sound->addComponent<AudioSource>();
    auto* effects = sound->addComponent<sfxPlay>();

    auto* stunt = child("Tutorial", *preview)->addComponent<StuntPreview>();
    stunt->cam = follow;
    stunt->camTransform = &cameraObject->transform();
    stunt->car = carObject->getComponent<VehicleController>();
    stunt->rigid = carObject->getComponent<Rigidbody>();
    stunt->stopTime = slow;
    stunt->FirstWait = v.firstWaitSeconds;
    stunt->waitSwipe = v.freezeSeconds;
    stunt->Game = &gameRoot;
    stunt->preview = preview;
    stunt->sfx = effects;
    stunt->audi = Resources::load<AudioClip>(kWhooshClip);
    stunt->swipeDown = swipeDown;
    stunt->swipeGas = swipeGas;
    stunt->black = black;
    stunt->col = Color::clear();
    set.stunt = stunt;

    // The lip is at 30 + 14 = 44 m by default. The freeze box then spans 48 to 50 m and the
    // landing box 54 to 94 m, so a car flying forward meets the freeze first. Changing the ramp
    // moves both boxes along with it.
    const float lip = v.rampFootM + v.rampLengthM;
    trigger("JumpStop", *preview, v, lip + v.freezeAfterLipM, lip + v.freezeAfterLipM + v.freezeDepthM, v.rampHeightM,
            v.rampHeightM + v.freezeHeightM, stunt, false);
    trigger("JumpEnd", *preview, v, lip + v.landingAfterLipM, lip + v.landingAfterLipM + v.landingLengthM, 0.0f,
            v.landingHeightM, stunt, true);

    // `choice` stays null here; buildTutorialSet fills it in.
    return set;
}

TutorialSet buildTutorialSet(GameObject& gameRoot, const TutorialSetValues& v) {
    TutorialSet set = buildTutorialRun(gameRoot, v);
    set.preview->setActive(false);
    gameRoot.setActive(false);
    // The choice sits on a root of its own, outside both trees, since inside either one it would
    // be asleep with it and could not wake the other.
    set.choice = GameObject::create("PreviewChoice")->addComponent<previewOne>();
    set.choice->tutorial = set.preview;
    set.choice->game = &gameRoot;
    return set;
}

void registerTutorialResource(GameObject& gameRoot, const TutorialSetValues& v) {
    // Holds the game by handle and the values by copy, because the template can be asked for long
    // after this call. Once the game root is destroyed the handle tests false and the result is
    // null, so callers must expect that.
    Resources::registerTemplate(kTutorialResource, [game = Handle<GameObject>(&gameRoot), v]() -> GameObject* {
        if (!game) return nullptr;
        return buildTutorialRun(*game, v).preview;
    });
}

}  // namespace skid::content
