// The painter's tool settings (mode, size, rotation, decal choice) and the bake.
#include <string>

#include "game/paint/texture_export.h"
#include "game/paint/texture_painter.h"
#include "platform/debug.h"

namespace skid {

namespace {

// The decal chosen when the paint screen first opens.
constexpr int kFirstDecal = 8;
constexpr float kStartRotationDegrees = 270.0f;
// Seconds after a bake before painting goes on.
constexpr float kSavingSeconds = 0.1f;

// Null for an index outside the list, an empty handle or a template without a sprite renderer, so
// callers can pass curDecal even when it is -1.
const SpriteRenderer* decalLook(const std::vector<Handle<GameObject>>& decals, int index) {
    if (index < 0 || index >= static_cast<int>(decals.size()) || !decals[static_cast<std::size_t>(index)]) return nullptr;
    return decals[static_cast<std::size_t>(index)]->getComponent<SpriteRenderer>();
}

}  // namespace

// Starts on index 8, or on the last decal when there are fewer than nine: 5 decals give index 4,
// and none give -1, for which decalLook returns null and the pictures are cleared.
void TexturePainter::awake() {
    rotationDecal = kStartRotationDegrees;
    curDecal = kFirstDecal;
    if (curDecal >= static_cast<int>(decals.size())) {
        Debug::logWarning("TexturePainter: " + std::to_string(decals.size()) + " decals, the first choice is the last one");
        curDecal = static_cast<int>(decals.size()) - 1;
    }
    const SpriteRenderer* look = decalLook(decals, curDecal);
    cursorDecal = look ? look->sprite : nullptr;
    if (img) {
        img->sprite = cursorDecal;
        const std::size_t i = static_cast<std::size_t>(curDecal < 0 ? 0 : curDecal);
        if (i < sizeIMG.size()) img->transform().setLocalScale(Vec3::one() * sizeIMG[i]);
    }
    if (brushCursor) {
        brushCursor->sprite = cursorDecal;
        brushCursor->transform().setLocalRotation(Quat::euler(0, 0, rotationDecal));
    }
}

void TexturePainter::SetBrushMode(Painter_BrushMode newMode) {
    paintNow = false;
    // update() turns and scales whatever lastDecal points at, so clearing it leaves that decal at
    // its present size and angle.
    lastDecal.reset();
    mode = newMode;
    if (brushCursor) brushCursor->sprite = mode == Painter_BrushMode::PAINT ? cursorPaint : cursorDecal;
}

void TexturePainter::SetBrushSize(float size) {
    // Two fields, because update() applies sizeDecal to the decal already laid while place() gives
    // brushSize to the next one.
    sizeDecal = size;
    brushSize = size;
    if (brushCursor) brushCursor->transform().setLocalScale(Vec3::one() * size);
}

void TexturePainter::setBrushRotation(float angle) {
    rotationDecal = angle;
    // place() copies the cursor's rotation when there is a cursor, so this also sets the angle of
    // the next stamp or decal.
    if (brushCursor) brushCursor->transform().setLocalRotation(Quat::euler(0, 0, angle));
}

void TexturePainter::nextDecal() {
    if (decals.empty()) return;
    // With 10 decals, index 9 wraps to 0.
    curDecal = curDecal + 1 >= static_cast<int>(decals.size()) ? 0 : curDecal + 1;
    showDecalChoice();
}

void TexturePainter::prevDecal() {
    if (decals.empty()) return;
    curDecal = curDecal - 1 < 0 ? static_cast<int>(decals.size()) - 1 : curDecal - 1;
    showDecalChoice();
}

void TexturePainter::showDecalChoice() {
    lastDecal.reset();
    const SpriteRenderer* look = decalLook(decals, curDecal);
    cursorDecal = look ? look->sprite : nullptr;
    // Outside DECAL mode the cursor keeps its picture, and SetBrushMode takes up the new
    // cursorDecal later.
    if (brushCursor && mode == Painter_BrushMode::DECAL) brushCursor->sprite = cursorDecal;
    if (!img) return;
    img->sprite = cursorDecal;
    const std::string& name = decals[static_cast<std::size_t>(curDecal)] ? decals[static_cast<std::size_t>(curDecal)]->name() : "";
    // Two wide pictures get a preview shape of their own.
    Vec3 scale = Vec3::one() * (static_cast<std::size_t>(curDecal) < sizeIMG.size() ? sizeIMG[static_cast<std::size_t>(curDecal)] : 1.0f);
    // These fixed shapes replace the sizeIMG scale instead of multiplying it.
    if (name == "flamea") scale = {1.0f, 0.6f, 1.0f};
    if (name == "new11") scale = {2.0f, 0.4f, 1.0f};
    img->transform().setLocalScale(scale);
}

std::shared_ptr<Texture2D> TexturePainter::saveTexture2D() {
    showCursor(false);
    saving = true;
    // Started before the early return below, so saving is cleared again even when nothing gets
    // baked.
    startSequence(endSaving());
    Material* skin = baseMaterial ? baseMaterial->material(0) : nullptr;
    if (!canvasTexture || canvasTexture->image().empty() || !skin) {
        Debug::logWarning("TexturePainter: nothing to bake, the canvas texture or the quad's material is missing");
        return nullptr;
    }
    // What was laid this frame is drawn first, without the cursor just hidden.
    if (canvasCam)
        if (auto* canvas = canvasCam->getComponent<SpriteCanvas>()) canvas->draw();
    // A separate copy, so later drawing on the live canvas leaves the finished skin unchanged.
    auto baked = std::make_shared<Texture2D>(canvasTexture->opaqueCopy());
    baked->name = "PaintedSkin";
    skin->setMainTexture(baked);
    if (brushContainer) {
        // Hidden at once, so this frame's canvas does not draw them again over their own bake.
        const std::vector<Transform*> laid = brushContainer->children();
        // Walks a copy of the child list, so taking children away cannot disturb the loop.
        for (Transform* child : laid) {
            child->gameObject().setActive(false);
            GameObject::destroy(&child->gameObject());
        }
    }
    skin->setColor(Color::white());
    if (saveToPC) saveBakeToFile(*baked);
    // place() lowers z by kLayerStep each time, so 500 stamps bring it to about -0.0005. With the
    // container emptied, the layers can start from zero again.
    lastZpos = {};
    return baked;
}

Sequence TexturePainter::endSaving() {
    co_await waitSeconds(kSavingSeconds);
    saving = false;
}

}  // namespace skid
