// The canvas rig of the paint screen, far below the hall: the canvas quad showing the skin
// being painted, the container stamps and decals are laid in, the cursor, the decal templates
// and the orthographic canvas camera that draws them all into the live canvas texture.
#pragma once

#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/render.h"

namespace skid::content {

/// Where the rig stands and what it draws into.
struct PaintRigValues {
    /// Out of sight of the hall's cameras.
    Vec3 originM{0.0f, -400.0f, 0.0f};
    /// Only the canvas camera draws this layer.
    int layer = 8;
    int canvasSizePx = 1024;
};

struct PaintRig {
    GameObject* root = nullptr;
    Camera* canvasCam = nullptr;
    std::shared_ptr<Texture2D> canvasTexture;
    MeshRenderer* quad = nullptr;
    Transform* container = nullptr;
    SpriteRenderer* cursor = nullptr;
    std::shared_ptr<Sprite> cursorPaint;
    std::vector<GameObject*> decals;
};

/// Builds the rig under `parent`.
PaintRig buildPaintRig(Transform& parent, const PaintRigValues& values = {});

}  // namespace skid::content
