#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "platform/ui.h"

namespace skid {

namespace {

constexpr Vec2 kHeadlessScreen{1280.0f, 720.0f};

Rect fullCanvas(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    return {0.0f, 0.0f, size.x, size.y};
}

// The rectangle a child is laid out in: the nearest rect transform or canvas above it.
Rect parentRect(const Transform& transform) {
    for (const Transform* p = transform.parent(); p; p = p->parent()) {
        const GameObject& o = p->gameObject();
        if (const Canvas* canvas = o.getComponent<Canvas>()) return fullCanvas(*canvas);
        if (const RectTransform* rect = o.getComponent<RectTransform>()) return rect->canvasRect();
    }
    const Vec2 screen = Canvas::screenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

bool Rect::contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

// --- Canvas ---
float Canvas::scaleFactorFor(Vec2 screen) const {
    const Vec2 ref = referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blended in log space, so a screen twice as wide and half as tall keeps the scale at 1.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    return std::exp2(mathf::lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 Canvas::screenSize() {
    const World* w = World::current();
    return w ? w->screenSize() : kHeadlessScreen;
}

void Canvas::onEnable() {
    if (World* w = World::current()) w->ui().addCanvas(*this);
}

void Canvas::onDisable() {
    if (World* w = World::current()) w->ui().removeCanvas(*this);
}

// --- RectTransform ---
RectTransform& RectTransform::place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    return *this;
}

Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 parentSize{parent.width, parent.height};
    const Vec2 lo = parent.min() + times(parentSize, anchorMin);
    const Vec2 hi = parent.min() + times(parentSize, anchorMax);
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + times(hi - lo, pivot) + anchoredPosition;
    const Vec2 corner = pivotAt - times(size, pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::canvasRect() const {
    if (const Canvas* own = getComponent<Canvas>()) return fullCanvas(*own);
    const Rect r = rectIn(parentRect(transform()));
    // As with any object, the transform's local position offsets the element and its local scale
    // sizes it about the pivot: game code that floats a label up or copies a placement through
    // the transform moves what is drawn and hit.
    const Vec3 offset = transform().localPosition();
    const Vec3 scale = transform().localScale();
    const Vec2 pivotAt = Vec2{r.x, r.y} + times(Vec2{r.width, r.height}, pivot) + Vec2{offset.x, offset.y};
    const Vec2 size{r.width * scale.x, r.height * scale.y};
    const Vec2 corner = pivotAt - times(size, pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Canvas* RectTransform::canvas() const { return getComponentInParent<Canvas>(); }

}  // namespace skid
