#include "engine/ui/ui_tree.h"

#include <algorithm>

namespace skid {

namespace {

struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

void walk(const GameObject& object, Inherited state, bool root, const std::function<void(const UiVisit&)>& visit) {
    if (!object.activeInHierarchy()) return;
    if (!root && object.getComponent<Canvas>()) return;
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (const RectTransform* rect = object.getComponent<RectTransform>())
        for (Graphic* graphic : object.getComponents<Graphic>())
            if (graphic->enabled()) visit({*graphic, *rect, state.alpha, state.blocksRaycasts});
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
