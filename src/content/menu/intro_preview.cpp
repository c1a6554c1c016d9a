/*
 * Builds a short stunt show with a choice bar, shown ahead of the game. The set, the camera chain
 * and the canvas hang from one root at the tutorial's start, so the car's keys and the camera
 * shots are written in that frame, with z as the direction of the run. A PreviewManager is given
 * the car's three clips, MoveZ components link the cameras in a ring, and a PreviewGame receives
 * the objects that its three buttons act on.
 */
#include "content/menu/intro_preview.h"

#include <memory>
#include <vector>

#include "content/cars/cars.h"
#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "content/world/world_meshes.h"
#include "game/menu/move_z.h"
#include "game/menu/preview_game.h"
#include "game/menu/preview_manager.h"
#include "game/menu/ui_effects.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/stunts/time_preview.h"
#include "platform/animation.h"
#include "platform/effects.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

using namespace garage_ui;

AnimationKey key(float seconds, Vec3 position, float pitch = 0.0f, float yaw = 0.0f) {
    return {seconds, position, Quat::euler(pitch, yaw, 0.0f)};
}

/// The car's run in three clips, in the frame of the start: up the ramp, a back flip through the
/// air, and a drift away from the landing. Rotations between keys stay under half a turn, so each
/// goes the way the flip does.
std::vector<AnimationClip> runClips(const TutorialSetValues& v) {
    // The lip is the ramp's far, high end. Later positions are measured from it, so the flight and
    // the drift move along with a change in the ramp's foot or length.
    const float lip = v.rampFootM + v.rampLengthM;
    // A ramp 3 m high and 10 m long, for instance, gives atan2(3, 10), about 16.7 degrees, negated
    // because a negative pitch lifts the nose.
    const float climb = -std::atan2(v.rampHeightM, v.rampLengthM) * kRad2Deg;  // nose up
    const float h = v.rampHeightM;
    // Each clip begins in the pose where the one before it ended, or the car would jump between
    // them: the climb angle carries over at the lip, and the landing's -360 degrees is the same
    // attitude as the drift's 0. The flip's keys are at most 100 degrees apart.
    return {
        {"Preview 1", {key(0.0f, {0, 0, 0}), key(2.2f, {0, 0, v.rampFootM}), key(3.0f, {0, h, lip}, climb)}},
        {"Preview 2",
         {key(0.0f, {0, h, lip}, climb), key(0.6f, {0, h + 4.0f, lip + 9.0f}, -100.0f),
          key(1.2f, {0, h + 5.0f, lip + 17.0f}, -200.0f), key(1.8f, {0, h + 2.0f, lip + 25.0f}, -300.0f),
          key(2.3f, {0, 0, lip + 32.0f}, -360.0f)}},
        {"Preview 3",
         {key(0.0f, {0, 0, lip + 32.0f}), key(1.0f, {5, 0, lip + 43.0f}, 0.0f, 45.0f),
          key(2.0f, {16, 0, lip + 49.0f}, 0.0f, 105.0f), key(3.0f, {28, 0, lip + 48.0f}, 0.0f, 150.0f)}},
    };
}

struct CameraShot {
    Vec3 start;   // in the frame of the run's start
    Vec3 lookAt;  // likewise
    int axis;     // 0 x, 1 y, 2 z: the axis the camera glides along
    float goal;   // where on that axis, in the same frame
};

/// One camera of the chain: it glides, greys and slows with the pulse, and hands over when close.
GameObject* shotCamera(int index, Transform& chain, const CameraShot& shot, const IntroPreviewValues& v) {
    // Shots are turned into world space through the chain's parent, which is the preview's root
    // here. A chain without a parent serves as the frame itself.
    const Transform& frame = chain.parent() ? *chain.parent() : chain;
    GameObject* cam = child("PreviewCamera" + std::to_string(index + 1), chain);
    cam->transform().setPosition(frame.transformPoint(shot.start));
    cam->transform().lookAt(frame.transformPoint(shot.lookAt));
    cam->addComponent<Camera>()->depth = 2.0f;
    auto* grey = cam->addComponent<ColorCorrectionEffect>();
    auto* pulse = cam->addComponent<TimePREVIEW>();
    pulse->colorCorrect = grey;
    pulse->addSpeed = v.pulseSpeed;
    pulse->setEnabled(false);
    cam->addComponent<GamePreview>()->cam = cam;
    auto* glide = cam->addComponent<MoveZ>();
    glide->speed = v.cameraGlideSeconds;
    glide->changeNext = v.cameraHandOverM;
    // The goal is a world coordinate: the start's frame turns only about the vertical here.
    const Vec3 goalPoint = frame.transformPoint({shot.axis == 0 ? shot.goal : 0.0f, shot.axis == 1 ? shot.goal : 0.0f,
                                                 shot.axis == 2 ? shot.goal : 0.0f});
    // One flag is set, and the goal below is the world coordinate on that same axis. With the
    // start at x = 100 and heading 0, a goal of 22 on x becomes 122.
    glide->goalX = shot.axis == 0;
    glide->goalY = shot.axis == 1;
    glide->goalZ = shot.axis == 2;
    glide->goal = shot.axis == 0 ? goalPoint.x : (shot.axis == 1 ? goalPoint.y : goalPoint.z);
    return cam;
}

GameObject* buildCameraChain(GameObject& root, const IntroPreviewValues& v) {
    GameObject* chain = child("PreviewCameras", root.transform());
    const TutorialSetValues& t = v.tutorial;
    const float lip = t.rampFootM + t.rampLengthM;
    // The shots follow the clips. The first looks at the ramp's foot and glides along z to 6 m
    // before the lip; the second looks just past the landing, which is 32 m beyond the lip, and
    // rises from 1.5 m to 9 m; the third watches the drift while crossing from x = -6 to 22.
    const std::vector<CameraShot> shots{
        {{-7.0f, 3.0f, -20.0f}, {0.0f, 1.0f, t.rampFootM}, 2, lip - 6.0f},
        {{16.0f, 1.5f, lip + 12.0f}, {2.0f, 1.0f, lip + 34.0f}, 1, 9.0f},
        {{-6.0f, 2.5f, lip + 64.0f}, {20.0f, 0.5f, lip + 46.0f}, 0, 22.0f},
    };
    std::vector<GameObject*> cams;
    for (std::size_t i = 0; i < shots.size(); ++i) cams.push_back(shotCamera(static_cast<int>(i), chain->transform(), shots[i], v));
    // A loop: the last hands back to the first, which starts again from where it began.
    for (std::size_t i = 0; i < cams.size(); ++i) {
        // Linking needs a second pass, because a camera's successor must already exist. For three
        // cameras (i + 1) % 3 gives 1, 2, 0, and the first alone starts active.
        cams[i]->getComponent<MoveZ>()->NextCam = cams[(i + 1) % cams.size()];
        cams[i]->setActive(i == 0);
    }
    return chain;
}

GameObject* buildRunSet(GameObject& root, const IntroPreviewValues& v) {
    const TutorialSetValues& t = v.tutorial;
    GameObject* set = child("PreviewSet", root.transform());
    // The ramp stands at the z of the first clip's second key, where the car starts to climb.
    GameObject* ramp = child("PreviewRamp", set->transform(), {0.0f, 0.0f, t.rampFootM});
    auto mesh = std::make_shared<Mesh>(rampMesh(t.rampWidthM, t.rampLengthM, t.rampHeightM, t.rampTop, t.rampSide));
    ramp->addComponent<MeshFilter>()->mesh = mesh;
    ramp->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>("PreviewRamp"));

    GameObject* car = buildCar(v.carId);
    // False keeps the car's local pose instead of its world pose, so it takes on the set's frame,
    // in which the clip keys are written.
    car->transform().setParent(&set->transform(), false);
    auto* anim = car->addComponent<Animation>();
    anim->clips = runClips(t);
    auto* sequencer = set->addComponent<PreviewManager>();
    sequencer->anim = anim;
    // Taken from the clip list, so the count stays right when a clip is added or removed.
    sequencer->countAnims = static_cast<int>(anim->clips.size());
    return set;
}

// The resting tint is the colour the button was built with, so a release brings back its first
// look.
Button* choiceButton(const std::string& name, Transform& bar, Vec2 position, const std::string& caption, Color color,
                     PreviewGame& skip, void (PreviewGame::*handler)(), const IntroPreviewValues& v) {
    Button* b = button(name, bar, kBottom, position, {260, 64}, caption, color, skip, handler);
    auto* tint = b->gameObject().addComponent<press>();
    tint->im = b->targetGraphic;
    tint->unpressColor = color;
    tint->pressColor = v.pressedTint;
    return b;
}

}  // namespace

// Either stored key, or the flag in Config, is enough on its own to rule the preview out.
bool introPreviewDue() {
    return !keys::skip().isSet() && !keys::finishTutorial().isSet() && !Config::wasPreview;
}

void buildIntroPreview(GameObject& gameRoot, const IntroPreviewValues& v) {
    const Look look;
    GameObject* root = GameObject::create("IntroPreview");
    // The root must be in place before the cameras are built: shotCamera fixes each glide goal as
    // a world coordinate through this transform, and moving the root later would leave the goals
    // behind.
    root->transform().setPositionAndRotation(v.tutorial.startPosition, Quat::euler(0.0f, v.tutorial.headingDegrees, 0.0f));
    GameObject* set = buildRunSet(*root, v);
    GameObject* chain = buildCameraChain(*root, v);

    GameObject* ui = child("IntroPreviewUI", root->transform());
    ui->addComponent<Canvas>()->sortingOrder = 3;
    Transform& canvas = ui->transform();
    Text* caption = label("Caption", canvas, kTop, {0, -28}, {900, 56}, "JUMP  ·  FLIP  ·  DRIFT", 40);
    caption->bold = true;
    GameObject* prompt = child("ChoosePrompt", canvas);
    prompt->setActive(false);
    prompt->addComponent<RectTransform>()->stretch();
    Text* choose = label("Choose", prompt->transform(), kBottom, {0, 110}, {900, 50}, "CHOOSE YOUR DRIVER TO START", 34,
                         TextAnchor::MiddleCenter, look.gold);
    choose->bold = true;
    auto* blink = prompt->addComponent<imageFlicker>();
    blink->img = &choose->gameObject();
    blink->repiatMax = blink->repiat = v.promptBlinkSeconds;
    // The two texts did not exist when buildRunSet made the sequencer, so they are joined to it
    // here. The prompt starts hidden and the caption shown.
    auto* sequencer = set->getComponent<PreviewManager>();
    sequencer->Game = prompt;
    sequencer->preview = &caption->gameObject();

    // This component sits inside the preview it refers to, since the root holds the canvas as well
    // as the set and the chain.
    auto* skip = ui->addComponent<PreviewGame>();
    skip->preview = root;
    skip->game = &gameRoot;
    skip->firstPreview = set;
    skip->nextPreview = chain;
    GameObject* bar = placed("ChoiceBar", canvas, kBottom, {0, 24}, {1200, 72});
    Transform& row = bar->transform();
    // Buttons 260 wide with centres 290 apart leave gaps of 30 between them.
    Button* man = choiceButton("Man", row, {-290, 0}, "MAN  [<-]", v.buttonColor, *skip, &PreviewGame::selectMan, v);
    Button* woman = choiceButton("Woman", row, {0, 0}, "WOMAN  [->]", v.buttonColor, *skip, &PreviewGame::selectGirl, v);
    Button* skipButton = choiceButton("Skip", row, {290, 0}, "SKIP  [RETURN]", v.skipColor, *skip, &PreviewGame::Skip, v);
    shortcut(*ui, Key::Left, "", {man});
    shortcut(*ui, Key::Right, "", {woman});
    shortcut(*ui, Key::Return, "", {skipButton});

    // The preview has a root of its own, so switching the game off does not switch off the show.
    gameRoot.setActive(false);
}

}  // namespace skid::content
