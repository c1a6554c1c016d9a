/*
 * Creates the paint screen's controls and returns pointers to them, so that the caller can connect
 * them to logic that does not exist yet. buildPaintTools wires only the decal arrows, straight to
 * the painter; mode arrows, sliders and the repaint button come back without an action.
 * wireModeBar must follow once there is a GUIManager, and connects the arrows and sliders to it.
 * The three tool packs lie over one another in a single panel, so one at a time should be active.
 * Listeners hold handles and do nothing once their target is gone.
 */
#include "content/garage/paint_widgets.h"

#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/select_color.h"
#include "game/paint/gui_manager.h"
#include "game/paint/texture_painter.h"
#include "platform/color_picker.h"

namespace skid::content {

using namespace garage_ui;

namespace {

/// Ranges of the sliders: sizes as multiples of a stamp or decal of size 1, rotation degrees.
struct SliderRanges {
    // Both size sliders share these limits. The rotation slider takes only its start from here;
    // its 0 to 360 range is given where it is built.
    float minSize = 0.3f, maxSize = 4.0f, startSize = 1.0f;
    float startRotation = 270.0f;
    Color track{1, 1, 1, 0.18f};
    Color fill = Color::fromBytes(255, 170, 0);
};

// Makes a slider from three layers: the track, a fill and a handle. `position` is measured from
// the top centre of the parent.
Slider* slider(const std::string& name, Transform& parent, Vec2 position, float min, float max, float value) {
    const SliderRanges ranges;
    GameObject* go = placed(name, parent, kTop, position, {280, 28});
    auto* back = go->addComponent<UiImage>();
    back->color = ranges.track;
    auto* s = go->addComponent<Slider>();
    s->targetGraphic = back;
    GameObject* fill = child("Fill", go->transform());
    auto* fillRect = fill->addComponent<RectTransform>();
    fillRect->sizeDelta = {0.0f, 0.0f};
    auto* fillImage = fill->addComponent<UiImage>();
    fillImage->color = ranges.fill;
    // Fill and handle let the pointer through, so the track beneath them, which is the slider's
    // target graphic, receives the press wherever it lands.
    fillImage->raycastTarget = false;
    GameObject* handle = child("Handle", go->transform());
    auto* handleRect = handle->addComponent<RectTransform>();
    handleRect->sizeDelta = {14.0f, 10.0f};
    auto* knob = handle->addComponent<UiImage>();
    knob->raycastTarget = false;
    s->fillRect = fillRect;
    s->handleRect = handleRect;
    s->minValue = min;
    s->maxValue = max;
    // The limits are set before the value, so the start value meets its real range. A size of 1.0
    // between 0.3 and 4.0 lies (1.0 - 0.3) / 3.7, or about 19%, of the way along; a rotation of
    // 270 lies at 75%. Listeners are not told of this first value.
    s->setValueWithoutNotify(value);
    return s;
}

// A pack is an invisible container stretched over its parent. Its children can use the same
// anchors as if they sat on the panel itself, and the whole group is switched through one object.
GameObject* pack(const std::string& name, Transform& parent) {
    GameObject* go = child(name, parent);
    go->addComponent<RectTransform>()->stretch();
    return go;
}

}  // namespace

// Builds only the panel and the ring. What the ring colours is up to the caller, who sets the
// picker's target.
WheelPanel colourWheel(Transform& ui, const std::string& name, Vec2 corner, Vec2 position, const std::string& title) {
    const Look look;
    WheelPanel wheel;
    wheel.panel = panel(name, ui, corner, position, {300, 320}, look.panel);
    label("Title", wheel.panel->transform(), kTop, {0, -8}, {280, 40}, title, look.buttonSize)->bold = true;
    wheel.picker = colourRing(wheel.panel->transform(), kTop, {0, -56}, 240);
    return wheel;
}

PaintTools buildPaintTools(Transform& ui, TexturePainter& painter) {
    const Look look;
    const SliderRanges ranges;
    PaintTools tools;
    GameObject* bar = panel("ModeBar", ui, kTopLeft, {24, -80}, {470, 60}, look.panel);
    tools.prevMode = button("PrevMode", bar->transform(), kLeft, {4, 0}, {70, 52}, "<", look.button, {});
    // The text starts empty; the GUIManager gets this label as guiTextMode.
    tools.modeLabel = label("Mode", bar->transform(), kCentre, {0, 0}, {300, 52}, "", look.buttonSize);
    tools.nextMode = button("NextMode", bar->transform(), kRight, {-4, 0}, {110, 52}, "> [TAB]", look.button, {});
    shortcut(*bar, Key::Tab, "", {tools.nextMode});

    // All three packs are placed in this one box and start at the same top offset, so two active
    // packs would be drawn over each other.
    GameObject* box = panel("Tools", ui, kRight, {-24, 20}, {330, 420}, look.panel);
    Transform& panelRoot = box->transform();
    tools.paintPack = pack("BrushTools", panelRoot);
    label("Title", tools.paintPack->transform(), kTop, {0, -12}, {300, 34}, "BRUSH SIZE", look.buttonSize);
    tools.brushSize = slider("BrushSize", tools.paintPack->transform(), {0, -56}, ranges.minSize, ranges.maxSize, ranges.startSize);

    tools.decalPack = pack("DecalTools", panelRoot);
    Transform& decal = tools.decalPack->transform();
    label("SizeTitle", decal, kTop, {0, -12}, {300, 34}, "DECAL SIZE", look.buttonSize);
    tools.decalSize = slider("DecalSize", decal, {0, -56}, ranges.minSize, ranges.maxSize, ranges.startSize);
    label("TurnTitle", decal, kTop, {0, -100}, {300, 34}, "ROTATION", look.buttonSize);
    tools.rotation = slider("Rotation", decal, {0, -144}, 0.0f, 360.0f, ranges.startRotation);
    GameObject* preview = placed("Preview", decal, kTop, {0, -250}, {120, 120});
    tools.preview = preview->addComponent<UiImage>();
    tools.preview->raycastTarget = false;
    // The decal buttons may be pressed after the painter is destroyed, so they go through a handle
    // instead of the reference.
    Handle<TexturePainter> alive(&painter);
    Button* prev = button("PrevDecal", decal, kTop, {-125, -250}, {60, 60}, "<", look.button, [alive] { if (alive) alive->prevDecal(); });
    Button* next = button("NextDecal", decal, kTop, {125, -250}, {60, 60}, ">", look.button, [alive] { if (alive) alive->nextDecal(); });
    label("Keys", decal, kBottom, {0, 12}, {300, 24}, "LEFT / RIGHT choose the decal", 18);
    // The arrow keys are attached to the decal pack, while Tab is attached to the mode bar, which
    // lies outside every pack and so is unaffected by switching them.
    shortcut(*tools.decalPack, Key::Left, "", {prev});
    shortcut(*tools.decalPack, Key::Right, "", {next});

    tools.repaintPack = pack("RepaintTools", panelRoot);
    Transform& repaint = tools.repaintPack->transform();
    label("Title", repaint, kTop, {0, -12}, {300, 34}, "BODY COLOUR", look.buttonSize);
    auto* swatch = panel("Swatch", repaint, kTop, {0, -60}, {200, 120}, Color::white())->addComponent<repaintColor>();
    // Points the swatch at the image of the panel it sits on, so the component recolours that
    // panel and needs no child object.
    swatch->img = swatch->getComponent<UiImage>();
    // Left without an action; the paint screen adds the call to the keeper's RepaintCar.
    tools.repaintButton = button("Repaint", repaint, kTop, {0, -220}, {260, 60}, "REPAINT  [R]", look.buyButton, {});
    return tools;
}

// Call once per set of tools: each call adds listeners, so a second one would make every press
// step two modes.
void wireModeBar(const PaintTools& tools, GUIManager& gui) {
    Handle<GUIManager> alive(&gui);
    tools.prevMode->addListener([alive] { if (alive) alive->prevMode(); });
    tools.nextMode->addListener([alive] { if (alive) alive->nextMode(); });
    // Both size sliders end in the same handler and the new value is dropped, as UpdateSizeSlider
    // takes no argument. The manager therefore needs its sizePoint and sizeDecal fields set to
    // these sliders.
    tools.brushSize->addListener([alive](float) { if (alive) alive->UpdateSizeSlider(); });
    tools.decalSize->addListener([alive](float) { if (alive) alive->UpdateSizeSlider(); });
    tools.rotation->addListener([alive](float) { if (alive) alive->UpdateRotationSlider(); });
}

}  // namespace skid::content
