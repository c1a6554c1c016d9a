// Walking a canvas in draw order: what the event system hit-tests and the renderer draws.
#pragma once

#include <cstdint>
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

/// The graphics of one canvas and the groups above them, found once. Finding them takes a
/// cast per component of every object, so it is kept while the world's components and
/// hierarchy stay as they were; groups' values and switches are read on every walk.
class CanvasIndex {
public:
    explicit CanvasIndex(const Canvas& canvas);
    /// As forEachGraphic.
    void forEach(const std::function<void(const UiVisit&)>& visit) const;

private:
    struct Inherited {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    // An object with groups or graphics, after its ancestors; `parent` is the nearest such
    // object above it that has groups (-1: none).
    struct Node {
        int parent = -1;
        std::uint32_t groupsEnd = 0;    // its groups end here in `groups_`, its graphics
        std::uint32_t graphicsEnd = 0;  // in `graphics_`; each begins where the last node's ended
        const RectTransform* rect = nullptr;
    };
    void add(const GameObject& object, int parent, bool root);

    std::vector<Node> nodes_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<Graphic*> graphics_;
    mutable std::vector<Inherited> states_;  // per node, made on each walk
};

/// Every enabled graphic with a rect transform on an active object of `canvas`, in draw order:
/// parents before children, children in sibling order. A canvas inside is skipped (it draws
/// on its own). `visit` must leave the scene's objects and components as they are.
void forEachGraphic(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit);

/// The graphic drawn last among those that take the pointer at `screenPoint`, over `canvases`
/// given in draw order; null when there is none.
Graphic* raycast(const std::vector<Canvas*>& canvases, Vec2 screenPoint);

/// No enabled canvas group at or above `object` switches interaction off.
bool groupsAllowInteraction(const GameObject& object);

}  // namespace skid
