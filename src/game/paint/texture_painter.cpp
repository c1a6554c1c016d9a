#include "game/paint/texture_painter.h"

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/resources.h"

namespace skid {

bool TexturePainter::paintNow = false;
bool TexturePainter::UIOverlay = false;

namespace {

// What a ray cast hits by default: every layer but "Ignore Raycast".
constexpr int kDefaultRaycastLayers = ~(1 << layers::kIgnoreRaycast);

// A new object of the canvas, on the container's layer so that only the canvas camera sees it.
GameObject* canvasObject(GameObject* made, const Transform& container) {
    if (made) made->setLayer(container.gameObject().layer());
    return made;
}

}  // namespace

void TexturePainter::update() {
    if (mode == Painter_BrushMode::REPAINT) paintNow = false;
    if (lastDecal) {
        lastDecal->setLocalRotation(Quat::euler(0, 0, rotationDecal));
        lastDecal->setLocalScale(Vec3::one() * sizeDecal);
    }
    if (EventSystem::isPointerOverUi()) {
        if (paintNow) closeStroke();
        showCursor(false);
        UIOverlay = true;
        return;
    }
    UIOverlay = false;
    if (colorWheel) brushColor = colorWheel->color();
    // The pointer and the car do not move within a frame: one cast serves every step.
    Vec3 at;
    const bool hit = HitTestUVPosition(at);
    if (mode != Painter_BrushMode::REPAINT) {
        // The held step runs before a press opens the stroke, so a stroke's first stamp comes a frame later.
        if (Input::pointerHeld() && (mode != Painter_BrushMode::PAINT || paintNow)) doAction(hit, at);
        if (Input::pointerDown() && hit && mode == Painter_BrushMode::PAINT && brushContainer) {
            GameObject* group = canvasObject(GameObject::create("GroupPaint"), *brushContainer);
            group->transform().setParent(brushContainer.get(), false);
            storePaint = &group->transform();
            paintNow = true;
        }
        if (Input::pointerUp()) {
            printDecal(hit, at);
            if (paintNow) closeStroke();
        }
    }
    updateCursor(hit, at);
}

bool TexturePainter::HitTestUVPosition(Vec3& position) const {
    if (!sceneCamera || !canvasCam) return false;
    const Vec2 screen = Canvas::screenSize();
    const Vec2 pointer = Input::pointerPosition();
    Vec3 origin, direction;
    sceneCamera->viewportPointToRay({pointer.x / screen.x, pointer.y / screen.y}, origin, direction);
    RaycastHit hit;
    // Triggers count: the nearest hit decides, and a garage car's own trigger ("Car") blocks.
    if (!Physics::raycast(origin, direction, hit, kRayLengthM, kDefaultRaycastLayers, true)) return false;
    if (!hit.collider || hit.collider->kind() != Collider::Kind::Mesh) return false;
    const auto& body = static_cast<const MeshCollider&>(*hit.collider);
    if (!body.mesh() || body.compareTag("garage") || body.compareTag("Car")) return false;
    // Only a triangle mesh has texture coordinates at a hit; a convex hull has none.
    if (hit.triangleIndex < 0) return false;
    const float s = canvasCam->orthographicSize;
    const Vec2 uv = hit.textureCoord();
    position = {uv.x - s, uv.y - s, 0.0f};
    return true;
}

void TexturePainter::doAction(bool hit, Vec3 at) {
    if (saving) return;
    if (!hit) {
        // Leaving the car ends the stroke; coming back needs a new press.
        if (paintNow) closeStroke();
        return;
    }
    if (mode != Painter_BrushMode::PAINT || !brushContainer) return;
    lastDecal.reset();
    GameObject* stamp = canvasObject(Resources::instantiate(kBrushEntity), *brushContainer);
    if (!stamp) return;
    if (auto* sprite = stamp->getComponent<SpriteRenderer>()) sprite->color = brushColor;
    // Straight into the open group, which sits on the container's origin unturned: the local
    // position then keeps the layer offset exactly, where a world round trip would round it away.
    place(*stamp, storePaint ? *storePaint : *brushContainer, at);
    if (imageSaver) imageSaver->enablReset();
}

void TexturePainter::closeStroke() {
    if (storePaint) paintGroups.push_back(&storePaint->gameObject());
    AddAction("paint");
    paintNow = false;
}

void TexturePainter::printDecal(bool hit, Vec3 at) {
    if (saving || !hit || mode == Painter_BrushMode::PAINT || !brushContainer) return;
    if (curDecal < 0 || curDecal >= static_cast<int>(decals.size()) || !decals[static_cast<std::size_t>(curDecal)]) return;
    const GameObject& chosen = *decals[static_cast<std::size_t>(curDecal)];
    GameObject* decal = canvasObject(GameObject::create(chosen.name()), *brushContainer);
    // A decal keeps its own picture's colours; the picked colour is not applied.
    if (const auto* look = chosen.getComponent<SpriteRenderer>()) {
        auto* copy = decal->addComponent<SpriteRenderer>();
        copy->sprite = look->sprite;
        copy->color = look->color;
        copy->size = look->size;
    }
    place(*decal, *brushContainer, at);
    lastDecal = &decal->transform();
    AddAction("decal");
    decalGroups.push_back(decal);
    if (imageSaver) imageSaver->enablReset();
}

void TexturePainter::place(GameObject& laid, Transform& parent, Vec3 at) {
    Transform& t = laid.transform();
    t.setParent(&parent, false);
    t.setLocalPosition(at + lastZpos);
    t.setLocalScale(Vec3::one() * brushSize);
    t.setLocalRotation(brushCursor ? brushCursor->transform().localRotation() : Quat::euler(0, 0, rotationDecal));
    lastZpos.z -= kLayerStep;
}

void TexturePainter::updateCursor(bool hit, Vec3 at) {
    if (mode == Painter_BrushMode::REPAINT || saving || !hit || !brushContainer) {
        showCursor(false);
        return;
    }
    showCursor(true);
    // Through the container's pose, so the cursor sits where a stamp laid now would.
    if (brushCursor) brushCursor->transform().setPosition(brushContainer->transformPoint(at));
}

void TexturePainter::showCursor(bool shown) {
    if (brushCursor) brushCursor->setEnabled(shown);
}

void TexturePainter::RemAction() {
    if (!actions.empty()) actions.pop_back();
}

}  // namespace skid
