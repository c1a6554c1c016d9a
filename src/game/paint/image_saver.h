// The skins of the garage cars: loads every stored skin when the garage starts, opens paint
// mode on one car and closes it, offers repaint, restore-default and undo, and stores the
// baked skin when the player leaves paint mode.
#pragma once

#include <memory>
#include <vector>

#include "game/paint/texture_painter.h"
#include "platform/object.h"
#include "platform/render.h"

namespace skid {

/// What the canvas quad showed before a repaint or a restore.
struct QuadLook {
    std::shared_ptr<Texture2D> texture;  // null: a plain colour
    Color color = Color::white();
};

/// Per-car arrays are indexed by car id.
class ImageSaver : public PaintUndoHost {
public:
    /// The canvas quad: the main texture and colour of its material are the skin being painted.
    Handle<MeshRenderer> mesho;
    /// Default skins.
    std::vector<std::shared_ptr<Texture2D>> clearimg;
    /// Each car's current skin: its default, a stored one or the last bake; null when a stored
    /// skin did not read.
    std::vector<std::shared_ptr<Texture2D>> loadText;
    /// Body renderer of each garage car, and the index of its body material.
    std::vector<Handle<MeshRenderer>> cars;
    std::vector<int> ids;
    /// The live canvas the car shows while it is painted.
    std::shared_ptr<Texture2D> drawTexture;
    Handle<TexturePainter> painter;
    /// The car being painted.
    int carN = 0;
    /// The paint screen and canvas rig, shown only in paint mode.
    Handle<GameObject> allPaint;
    /// Hidden in paint mode: the walking figure and the customisation window.
    Handle<GameObject> thirdPerson, castomizationWindow;
    /// Per car, hidden while that car is painted.
    std::vector<Handle<GameObject>> colChecks;
    Handle<Camera> playerCam, paintCam;
    /// The undo button.
    Handle<GameObject> resetButton;

    /// The skin before the first repaint of this visit.
    std::shared_ptr<Texture2D> prevTexture;
    /// Before each later repaint, oldest first: its look (after a restore that is the default
    /// skin, not only a colour).
    std::vector<QuadLook> prevColor;
    /// Before each restore, oldest first: one entry per restore, so restores of one visit undo
    /// in turn.
    std::vector<QuadLook> prevRestore;

    void awake() override;

    /// Enters paint mode on car `car` (regular cars only).
    void GoPaint(int car) override;
    /// Bakes, stores the skin and leaves paint mode.
    void savePaint();
    /// Repaints the whole body in the body colour.
    void RepaintCar();
    /// Puts the default skin back.
    void RestoreDefeault();
    /// Undoes the last action.
    void clean();
    void enablReset() override;
    void disablReset();
    /// Bakes the canvas and stores it as the skin of `car`.
    void saveTexturo(int car);

private:
    void LoadAllTextures();
    void setBodyTexture(int car, std::shared_ptr<Texture2D> texture);
    Material* quad() const;
    void showGroups(bool shown);
    bool repainted_ = false;  // a repaint is in effect in this visit (prevTexture may be none)
    bool knows(int car) const { return car >= 0 && car < static_cast<int>(loadText.size()); }
};

}  // namespace skid
