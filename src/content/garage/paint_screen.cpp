/*
 * Builds paint mode once, as a set of objects that point at each other, and leaves it switched
 * off. The skin keeper (ImageSaver) gets one entry per display car, then the canvas rig, orbit
 * camera, painter, tool panels and GUIManager are created under the AllPaint root. Their fields
 * are filled in here one by one, so this is where to look for who holds what. Strokes and decals
 * go through the painter, mode and slider changes through the GUIManager, and undo, repaint,
 * default skin and leaving through the keeper. The last step opens the ways in, which end in
 * checkCar::goPaint.
 */
#include "content/garage/paint_screen.h"

#include <string>

#include "content/garage/garage_ui.h"
#include "content/garage/paint_rig.h"
#include "content/garage/paint_widgets.h"
#include "content/scene_parts.h"
#include "game/garage/check_car.h"
#include "game/garage/main_menu.h"
#include "game/garage/select_color.h"
#include "game/paint/gui_manager.h"
#include "game/paint/image_saver.h"
#include "game/paint/paint_view_camera.h"
#include "game/paint/texture_painter.h"
#include "platform/color_picker.h"
#include "platform/physics.h"

namespace skid::content {

using namespace garage_ui;

namespace {

/// How the paint-view camera first sees the car, and how far it may go.
struct PaintView {
    // All but startColour feed buildPaintCamera; startColour is the body colour the wheel's
    // renderer begins with.
    float distanceM = 5.2f;
    float lookHeightM = 0.6f;
    float yawDegrees = 140.0f;
    float pitchDegrees = 22.0f;
    float farClipM = 60.0f;
    Color startColour = Color::fromBytes(255, 200, 0);
};

/// Each display car's body gets a mesh collider for the painter's touches, and gives the skin
/// keeper its renderer, default skin and the trigger to take out of the way while painted.
void wireCars(ImageSaver& saver, const GarageParts& parts) {
    // cars, ids, clearimg and colChecks are parallel lists indexed by display car. Each pass adds
    // exactly one entry to each of them, null where a part is missing, so index i keeps meaning
    // displayCars[i]. Skipping a car that has no body would shift every later car onto its
    // neighbour's skin.
    for (Transform* car : parts.displayCars) {
        Transform* body = car->find("Chassis/body");
        auto* renderer = body ? body->gameObject().getComponent<MeshRenderer>() : nullptr;
        // A car without the body child or its MeshFilter gets no collider, but its list entries
        // below are still added.
        if (auto* filter = body ? body->gameObject().getComponent<MeshFilter>() : nullptr)
            body->gameObject().addComponent<MeshCollider>()->setMesh(filter->mesh);
        saver.cars.emplace_back(renderer);
        saver.ids.push_back(0);
        const Material* material = renderer ? renderer->material(0) : nullptr;
        saver.clearimg.push_back(material ? material->mainTexture() : nullptr);
        // The trigger is looked up below the car under the car's own name, so renaming one without
        // the other leaves a null entry here.
        Transform* trigger = car->find(car->gameObject().name());
        saver.colChecks.emplace_back(trigger ? &trigger->gameObject() : nullptr);
    }
    // Gives loadText one empty slot per car, in step with the other lists.
    saver.loadText.resize(saver.clearimg.size());
}

// The camera starts disabled and is handed to both the painter, as sceneCamera, and the keeper, as
// paintCam. The orbit component on the same object receives the opening distance, height and
// angles.
Camera* buildPaintCamera(Transform& parent) {
    const PaintView view;
    GameObject* eye = child("PaintCamera", parent);
    auto* camera = eye->addComponent<Camera>();
    camera->depth = 1.0f;
    camera->farClip = view.farClipM;
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = Color::fromBytes(40, 42, 48);
    camera->setEnabled(false);
    auto* orbit = eye->addComponent<PaintViewCamera>();
    orbit->distance = view.distanceM;
    orbit->lookHeight = view.lookHeightM;
    orbit->yawDegrees = view.yawDegrees;
    orbit->pitchDegrees = view.pitchDegrees;
    return camera;
}

/// The wheel colours the garage's body colour, which a repaint uses; the brush reads it too.
WheelPanel buildWheel(Transform& canvas) {
    // SelectColor and the ring's picker are given the same renderer, so a colour set on one side
    // is the colour found on the other. The object is created without a parent, outside AllPaint,
    // so switching that root off does not deactivate it. Its material is its own, so colouring it
    // touches no car.
    const PaintView view;
    GameObject* colour = GameObject::create("SelectColor");
    auto* cube = colour->addComponent<MeshRenderer>();
    cube->materials.push_back(std::make_shared<Material>("body colour"));
    cube->material()->setColor(view.startColour);
    colour->addComponent<SelectColor>()->cubion = cube;
    const WheelPanel wheel = colourWheel(canvas, "BrushColour", kLeft, {24, 30}, "COLOUR");
    wheel.picker->target = cube;
    return wheel;
}

}  // namespace

// The customisation window, check, menuUi and paintButton in `parts` are dereferenced without a
// test, so they must be filled in before this runs. Only the hall camera may be null.
void buildPaintScreen(GarageParts& parts) {
    const Look look;
    // The keeper stands outside AllPaint because it holds that root in allPaint: it must stay
    // active while the root is off.
    GameObject* saverObject = GameObject::create("ImageSaver");
    auto* saver = saverObject->addComponent<ImageSaver>();
    wireCars(*saver, parts);

    // Everything that exists only for painting hangs below this object, so one setActive call
    // shows or hides the rig, camera, screen and painter together.
    GameObject* all = GameObject::create("AllPaint");
    const PaintRig rig = buildPaintRig(all->transform());
    Camera* paintCam = buildPaintCamera(all->transform());
    GameObject* screen = child("PaintUI", all->transform());
    screen->addComponent<Canvas>()->sortingOrder = 1;
    Transform& ui = screen->transform();

    GameObject* painterObject = child("TexturePainter", all->transform());
    auto* painter = painterObject->addComponent<TexturePainter>();
    painter->sceneCamera = paintCam;
    painter->canvasCam = rig.canvasCam;
    painter->canvasTexture = rig.canvasTexture;
    painter->baseMaterial = rig.quad;
    painter->brushContainer = rig.container;
    painter->brushCursor = rig.cursor;
    painter->cursorPaint = rig.cursorPaint;
    // sizeIMG runs parallel to decals, one size factor per template, each starting at 1.
    for (GameObject* decal : rig.decals) {
        painter->decals.emplace_back(decal);
        painter->sizeIMG.push_back(1.0f);
    }
    painter->imageSaver = saver;
    painter->mode = Painter_BrushMode::DECAL;

    // The wheel comes first because its panel is shared by two of the packs assembled below.
    const WheelPanel wheel = buildWheel(ui);
    painter->colorWheel = wheel.picker;
    const PaintTools tools = buildPaintTools(ui, *painter);
    painter->img = tools.preview;

    auto* gui = painterObject->addComponent<GUIManager>();
    gui->painter = painter;
    gui->guiTextMode = tools.modeLabel;
    gui->sizePoint = tools.brushSize;
    gui->sizeDecal = tools.decalSize;
    gui->rotation = tools.rotation;
    // The wheel panel is in both the brush and the repaint pack, while decals do without it. Code
    // that switches packs must therefore hide the old one before showing the new one, or the
    // shared wheel can end up hidden.
    gui->packPaint = {wheel.panel, tools.paintPack};
    gui->packDecal = {tools.decalPack};
    gui->packRepainter = {wheel.panel, tools.repaintPack};
    // The arrows and sliders can be connected only now, since the GUIManager did not exist when
    // the tools were built.
    wireModeBar(tools, *gui);

    Handle<ImageSaver> keeper(saver);
    Button* restore = button("Default", ui, kBottomLeft, {24, 24}, {220, 60}, "DEFAULT  [X]", look.button, *saver,
                             &ImageSaver::RestoreDefeault);
    Button* undo = button("Undo", ui, kBottomLeft, {260, 24}, {200, 60}, "UNDO  [Z]", look.button, *saver, &ImageSaver::clean);
    Button* repaint = tools.repaintButton;
    // The button was made with no action, as the widgets know nothing of the keeper; the handle
    // turns a press into a no-op once the keeper is gone.
    repaint->addListener([keeper] { if (keeper) keeper->RepaintCar(); });
    Button* done = button("Done", ui, kBottomRight, {-24, 24}, {220, 60}, "DONE  [ESC]", look.buyButton, *saver,
                          &ImageSaver::savePaint);
    label("Keys", ui, kBottom, {0, 92}, {760, 26}, "LEFT BUTTON paints on the car, drag beside it to turn, TAB changes the tool", 18);
    shortcut(*screen, Key::X, "", {restore});
    shortcut(*screen, Key::Z, "", {undo});
    shortcut(*screen, Key::R, "", {repaint});
    shortcut(*screen, Key::Escape, "", {done});
    // Undo starts hidden; the keeper receives the same object as resetButton below.
    undo->gameObject().setActive(false);

    saver->mesho = rig.quad;
    saver->drawTexture = rig.canvasTexture;
    saver->painter = painter;
    saver->allPaint = all;
    saver->thirdPerson = parts.walker;
    saver->castomizationWindow = parts.castomization;
    saver->playerCam = parts.hallCamera ? parts.hallCamera->getComponent<Camera>() : nullptr;
    saver->paintCam = paintCam;
    saver->resetButton = &undo->gameObject();
    all->setActive(false);

    // The ways in: the customisation screen's entry, and the hall's button beside an owned car,
    // which passes through the customisation screen so that leaving paint mode lands there.
    parts.check->painter = saver;
    // The hall button's listener holds handles rather than raw pointers, so it can test whether
    // each target still exists when pressed.
    Handle<checkCar> check(parts.check);
    Handle<MainMenu> menu(parts.menu);
    Button* entry = button("Paint", parts.castomization->transform(), kLeft, {24, -80}, {260, 60}, "PAINT  [P]", look.button,
                           *parts.check, &checkCar::goPaint);
    shortcut(*parts.castomization, Key::P, "", {entry});
    // Drops whatever the button did before, so that a press runs just the two steps below: first
    // the customisation screen, then paint mode on top of it.
    parts.paintButton->removeAllListeners();
    parts.paintButton->addListener([check, menu] {
        if (menu) menu->openCastomization();
        if (check) check->goPaint();
    });
    parts.paintButton->interactable = true;
    shortcut(*parts.menuUi, Key::P, "", {parts.paintButton});
}

}  // namespace skid::content
