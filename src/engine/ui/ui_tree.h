// Walking a canvas in draw order: what the event system hit-tests and the renderer draws.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui.h"

namespace skid {

/// A graphic met on the walk, with what the canvas groups above it say.
struct UiVisit {
    Graphic& graphic;
    const RectTransform& rect;
    /// Product of the enclosing groups' alpha, 0..1.
    float alpha;
    bool blocksRaycasts;
};

/// Every enabled graphic with a rect transform on an active object of `canvas`, in draw order:
/// parents before children, children in sibling order. A canvas inside is skipped (it draws
/// on its own).
void forEachGraphic(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit);

/// The graphic drawn last among those that take the pointer at `screenPoint`, over `canvases`
/// given in draw order; null when there is none.
Graphic* raycast(const std::vector<Canvas*>& canvases, Vec2 screenPoint);

/// No enabled canvas group at or above `object` switches interaction off.
bool groupsAllowInteraction(const GameObject& object);

}  // namespace skid
