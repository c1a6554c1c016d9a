/*
 * Flattens a canvas's object tree into lists of groups, graphics and nodes, so that drawing and
 * hit testing can walk it without searching components again. The constructor fills the lists
 * depth first, parents before children; forEach() replays them, working out alpha and raycast
 * blocking as it goes. raycast() and other callers reach it through forEachGraphic().
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace skid {

// `root` is true only here, which keeps the indexed canvas from being skipped as a nested one.
CanvasIndex::CanvasIndex(const Canvas& canvas) { add(canvas.gameObject(), -1, true); }

void CanvasIndex::add(const GameObject& object, int parent, bool root) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rect = nullptr;
    // Marks to roll back to, since entries are added before it is known whether the object counts.
    const std::size_t firstGroup = groups_.size();
    const std::size_t firstGraphic = graphics_.size();
    for (const auto& c : object.components()) {
        Component* component = c.get();
        if (auto* graphic = componentAs<Graphic>(component)) {
            graphics_.push_back(graphic);
        } else if (const auto* group = componentAs<const CanvasGroup>(component)) {
            groups_.push_back(group);
        } else if (const auto* own = componentAs<const RectTransform>(component)) {
            if (!rect) rect = own;
        } else if (!root && componentAs<const Canvas>(component)) {
            // A nested canvas draws itself.
            groups_.resize(firstGroup);
            graphics_.resize(firstGraphic);
            return;
        }
    }
    // forEach() dereferences the node's rect for each graphic, so graphics without one must go.
    if (!rect) graphics_.resize(firstGraphic);
    const bool grouped = groups_.size() > firstGroup;
    if (grouped || graphics_.size() > firstGraphic) {
        // A node stores where its entries end; they start where the previous node's ended. If a
        // root has one group and one image and its child one label, the ends are 1, 1 and then 1,
        // 2.
        nodes_.push_back({parent, static_cast<std::uint32_t>(groups_.size()), static_cast<std::uint32_t>(graphics_.size()), rect});
        // Objects without a group pass their parent's index on, so a child inherits from the
        // nearest grouped ancestor.
        if (grouped) parent = static_cast<int>(nodes_.size()) - 1;
    }
    for (const Transform* child : object.transform().children()) add(child->gameObject(), parent, false);
}

void CanvasIndex::forEach(const std::function<void(const UiVisit&)>& visit) const {
    states_.resize(nodes_.size());
    std::uint32_t group = 0, graphic = 0;
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const Node& node = nodes_[n];
        // A parent's node comes earlier in the list, so its state is already filled in.
        Inherited state = node.parent >= 0 ? states_[static_cast<std::size_t>(node.parent)] : Inherited{};
        for (; group < node.groupsEnd; ++group) {
            const CanvasGroup& g = *groups_[group];
            // Checked on each walk and not when indexing, so switching a group on or off needs no
            // new index.
            if (!g.enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            state.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
            state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
        }
        states_[n] = state;
        for (; graphic < node.graphicsEnd; ++graphic)
            if (Graphic* g = graphics_[graphic]; g->enabled()) visit({*g, *node.rect, state.alpha, state.blocksRaycasts});
    }
}

void forEachGraphic(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
    // With no current world there is nowhere to keep an index, so one is built for this walk
    // alone.
    if (World* world = World::current())
        world->ui().indexOf(canvas).forEach(visit);
    else
        CanvasIndex(canvas).forEach(visit);
}

Graphic* raycast(const std::vector<Canvas*>& canvases, Vec2 screenPoint) {
    Graphic* top = nullptr;
    for (const Canvas* canvas : canvases)
        forEachGraphic(*canvas, [&](const UiVisit& v) {
            // Later graphics are drawn over earlier ones, so the last match is the topmost.
            if (v.graphic.raycastTarget && v.blocksRaycasts && v.rect.screenRect().contains(screenPoint)) top = &v.graphic;
        });
    return top;
}

// One enabled group that is not interactable blocks its own object and everything below; an inner
// group cannot lift that.
bool groupsAllowInteraction(const GameObject& object) {
    // Asked by every control each frame: looked through in place, nothing gathered.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* group = componentAs<const CanvasGroup>(c.get()); group && group->enabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace skid
