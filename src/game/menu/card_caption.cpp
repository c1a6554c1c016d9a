/*
 * Projects a point of a 3D card into the parent's canvas area each frame and fades the label by
 * the card's sideways distance; a second component switches a list of objects on and off with its
 * own.
 */
#include "game/menu/card_caption.h"

#include <algorithm>
#include <cmath>

namespace skid {

void CardCaption::lateUpdate() {
    auto* rect = getComponent<RectTransform>();
    const Transform* parent = transform().parent();
    const auto* area = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
    if (!card || !camera || !rect || !area) return;
    const Vec3 seen = camera->worldToViewportPoint(card->transformPoint(anchor));
    const Rect box = area->canvasRect();
    // With both anchors at the lower left corner, the viewport fraction times the parent's size is
    // the position itself: 0.5 across a width of 800 gives 400.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = {seen.x * box.width, seen.y * box.height};
    const float away = std::fabs(card->localPosition().x);
    const float span = std::max(goneBeyond - clearWithin, 1e-3f);
    // With the default limits, a card 0.8 from the centre gets (1.2 - 0.8) / 0.8 = 0.5. A point
    // behind the camera hides the caption.
    const float shown = seen.z > 0.0f ? std::clamp((goneBeyond - away) / span, 0.0f, 1.0f) : 0.0f;
    if (auto* group = getComponent<CanvasGroup>()) group->alpha = shown;
}

void ShowAlong::showAll(bool shown) {
    for (const Handle<GameObject>& object : objects)
        if (object) object->setActive(shown);
}

}  // namespace skid
