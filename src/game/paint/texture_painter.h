// The livery painter: free-hand strokes, decals and the repaint tool on the body of a garage
// car. Stamps and decals are sprites laid in front of the canvas quad, which a sprite canvas
// camera draws into the live canvas texture the car shows; the bake reads that texture back
// into the quad's new skin. The paint screen's controller (undo, repaint, storing) builds on
// the action list and the group arrays kept here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/garage/garage_hooks.h"
#include "platform/color_picker.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace skid {

/// The painter's tools.
enum class Painter_BrushMode { PAINT = 0, DECAL = 1, REPAINT = 2 };

/// The paint screen's controller as the painter sees it (ImageSaver derives from it); the
/// garage enters paint mode through it too.
class PaintUndoHost : public CarPainter {
public:
    /// Shows the undo button: a stamp or a decal was just laid.
    virtual void enablReset() = 0;
};

class TexturePainter : public Behaviour {
public:
    /// The brush stamp's template: an object with a SpriteRenderer, tinted by the picked colour.
    static constexpr const char* kBrushEntity = "TexturePainter-Instances/BrushEntity";
    /// How much nearer to the canvas camera each stamp or decal lies than the one before, units.
    static constexpr float kLayerStep = 0.000001f;
    /// Reach of the touch ray, m.
    static constexpr float kRayLengthM = 200.0f;

    // --- scene references ---
    /// The paint-view camera touches are cast through.
    Handle<Camera> sceneCamera;
    /// The orthographic canvas camera (with a SpriteCanvas) drawing into `canvasTexture`.
    Handle<Camera> canvasCam;
    /// The live canvas; its size is the size of the baked skin.
    std::shared_ptr<Texture2D> canvasTexture;
    /// The canvas quad; material 0's main texture is the skin being painted.
    Handle<MeshRenderer> baseMaterial;
    /// Parent of every stroke group, stamp and decal (all on its layer); the canvas camera looks
    /// along its +z axis, centred on it. Nothing else may live under it: the bake destroys it.
    Handle<Transform> brushContainer;
    /// The cursor drawn on the canvas at the touched point (outside `brushContainer`).
    Handle<SpriteRenderer> brushCursor;
    /// Cursor picture in PAINT mode, and in the other modes (the chosen decal's picture).
    std::shared_ptr<Sprite> cursorPaint, cursorDecal;
    /// Decal templates: objects with a SpriteRenderer, usually inactive; a decal laid copies its
    /// template's name and sprite renderer.
    std::vector<Handle<GameObject>> decals;
    /// Uniform scale of the decal preview per decal.
    std::vector<float> sizeIMG;
    /// The decal preview of the paint screen.
    Handle<UiImage> img;
    Handle<PaintUndoHost> imageSaver;
    /// The colour wheel the brush colour comes from.
    Handle<ColorPicker> colorWheel;
    /// Also write each bake to "UserCanvas/SAVEDPAINT.png" in the data folder.
    bool saveToPC = false;

    // --- state ---
    /// The current tool (a scene value; the mode bar changes it through SetBrushMode).
    Painter_BrushMode mode = Painter_BrushMode::DECAL;
    /// Scale of the next stamp or decal and of the cursor.
    float brushSize = 1.0f;
    /// Scale given every frame to the last decal laid.
    float sizeDecal = 1.0f;
    /// Rotation about the view axis of the cursor and the last decal laid, degrees.
    float rotationDecal = 270.0f;
    /// Colour of the next stamp, read from the wheel while the pointer is off the UI.
    Color brushColor = Color::white();
    /// Index of the chosen decal in `decals`.
    int curDecal = 8;
    /// The last decal laid while it still follows the sliders.
    Handle<Transform> lastDecal;
    /// Offset of the next stamp or decal; its z falls by kLayerStep per stamp or decal.
    Vec3 lastZpos;
    /// The open stroke group ("GroupPaint").
    Handle<Transform> storePaint;
    /// Closed stroke groups and decals laid, oldest first (empty stands for none).
    std::vector<Handle<GameObject>> paintGroups, decalGroups;
    /// One entry per undoable action, newest last: "paint" and "decal" from here, the repaint
    /// and restore actions from the paint screen's controller.
    std::vector<std::string> actions;
    /// A bake is under way (0.1 s): nothing is laid and the cursor stays hidden.
    bool saving = false;

    /// A stroke is open.
    static bool paintNow;
    /// The pointer was over the UI in the last frame.
    static bool UIOverlay;

    // --- operations ---
    /// Closes nothing, but drops an open stroke's claim (paintNow = false) and the decal that
    /// follows the sliders; the cursor shows the tool's picture.
    void SetBrushMode(Painter_BrushMode newMode);
    /// Size slider: next stamps, the following decal and the cursor.
    void SetBrushSize(float size);
    /// Rotation slider, degrees: the cursor and the following decal.
    void setBrushRotation(float angle);
    /// Next and previous decal, wrapping; the decal laid last stops following the sliders.
    void nextDecal();
    void prevDecal();
    /// The bake: the canvas as it is now becomes an opaque texture, the quad's new skin (white),
    /// and every stamp and decal is destroyed. The action list and groups are left alone.
    /// With saveToPC the bake is also written to its file.
    /// Returns the baked texture (null without a canvas).
    std::shared_ptr<Texture2D> saveTexture2D();
    void AddAction(const std::string& name) { actions.push_back(name); }
    /// Removes the newest action, if any.
    void RemAction();
    /// The canvas position under the pointer, (u - s, v - s, 0) from the container's origin for
    /// the body mesh's texture coordinate (u, v) and the canvas camera's orthographic size s.
    /// False for no hit, a hit on anything but a mesh collider, or on one tagged "garage" or "Car".
    bool HitTestUVPosition(Vec3& position) const;

    void awake() override;
    void update() override;

private:
    void doAction(bool hit, Vec3 at);
    void closeStroke();
    void printDecal(bool hit, Vec3 at);
    void showDecalChoice();
    void updateCursor(bool hit, Vec3 at);
    void showCursor(bool shown);
    /// Puts a new stamp or decal under `parent` at `at` plus the layer offset, then lays the next one nearer.
    void place(GameObject& laid, Transform& parent, Vec3 at);
    Sequence endSaving();
};

}  // namespace skid
