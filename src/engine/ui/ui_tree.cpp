#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace skid {

namespace {

struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// Run every frame over every canvas (the pointer's hit test): one look at each component,
// and nothing allocated.
void walk(const GameObject& object, Inherited state, bool root, const std::function<void(const UiVisit&)>& visit) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = nullptr;
    bool graphics = false;
    for (const auto& c : object.components()) {
        const Component* component = c.get();
        if (dynamic_cast<const Graphic*>(component)) {
            graphics = true;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            if (!group->enabled()) continue;
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (const auto* own = dynamic_cast<const RectTransform*>(component)) {
            if (!rect) rect = own;
        } else if (!root && dynamic_cast<const Canvas*>(component)) {
            return;  // a nested canvas draws itself
        }
    }
    if (rect && graphics)
        for (const auto& c : object.components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled())
                visit({*graphic, *rect, state.alpha, state.blocksRaycasts});
    for (const Transform* child : object.transform().children()) walk(child->gameObject(), state, false, visit);
}

}  // namespace

void forEachGraphic(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
    walk(canvas.gameObject(), {}, true, visit);
}

Graphic* raycast(const std::vector<Canvas*>& canvases, Vec2 screenPoint) {
    Graphic* top = nullptr;
    for (const Canvas* canvas : canvases)
        forEachGraphic(*canvas, [&](const UiVisit& v) {
            if (v.graphic.raycastTarget && v.blocksRaycasts && v.rect.screenRect().contains(screenPoint)) top = &v.graphic;
        });
    return top;
}

bool groupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const CanvasGroup* group : t->gameObject().getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

}  // namespace skid
