/*
 * Routes each frame's pointer and typing to the UI controls. process() hit-tests the canvases,
 * climbs from the graphic hit to the nearest object with handlers, and sends press, drag, release
 * and click; the pressed object is remembered between frames. Typed text gathers until process()
 * offers it to the selected field. The hit test reads the indexes kept here, which are dropped
 * when the world's component or hierarchy version changes.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_tree.h"

namespace skid {

namespace {

// Two views of one component: the Behaviour tells whether it is on, the PointerHandler receives
// the event.
struct Listener {
    Behaviour* behaviour;
    PointerHandler* handler;
};

std::vector<Listener> handlersOn(const GameObject& object) {
    std::vector<Listener> out;
    for (const auto& c : object.components())
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get()))
            if (Behaviour* behaviour = c->asBehaviour(); behaviour && behaviour->isActiveAndEnabled())
                out.push_back({behaviour, handler});
    return out;
}

// The nearest object at or above the hit that has handlers, so a button hears a press on its label;
// null when there is none or a canvas group forbids interaction.
GameObject* handlerObject(const Graphic& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        // The first object with handlers decides: if a group blocks it, the search does not go on
        // to its parents.
        if (!handlersOn(o).empty()) return groupsAllowInteraction(o) ? &o : nullptr;
        if (o.getComponent<Canvas>()) break;
    }
    return nullptr;
}

void send(const GameObject& target, void (PointerHandler::*event)(const PointerEvent&), const PointerEvent& e) {
    for (const Listener& l : handlersOn(target))
        // An earlier handler may have switched this one off.
        if (l.behaviour->isActiveAndEnabled()) (l.handler->*event)(e);
}

}  // namespace

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h == &canvas; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Handle<Canvas>& h : canvases_)
        if (h && h->isActiveAndEnabled()) out.push_back(h.get());
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort does not keep the order of equals, so the id settles ties.
        return a->instanceId() < b->instanceId();
    });
    return out;
}

const CanvasIndex& UiSystem::indexOf(const Canvas& canvas) {
    if (indexedComponents_ != world_.componentsVersion() || indexedHierarchy_ != world_.hierarchyVersion()) {
        indexes_.clear();
        indexedComponents_ = world_.componentsVersion();
        indexedHierarchy_ = world_.hierarchyVersion();
    }
    for (const auto& [indexed, index] : indexes_)
        if (indexed == &canvas) return *index;
    // The unique_ptr keeps an index in place when the vector grows, so a returned reference
    // outlasts calls for other canvases, until a version changes.
    indexes_.emplace_back(&canvas, std::make_unique<CanvasIndex>(canvas));
    return *indexes_.back().second;
}

void UiSystem::typeText(std::string_view utf8) { typed_ += utf8; }

void UiSystem::select(Selectable* selectable) {
    if (selectable && !selectable->isInteractable()) selectable = nullptr;
    if (selected_ == selectable) return;
    Selectable* previous = selected_.get();
    // Set before the callbacks, so code they run already sees the new selection.
    selected_ = selectable;
    if (previous) previous->onDeselect();
    if (selectable) selectable->onSelect();
}

void UiSystem::process(const InputState& input) {
    if (selected_ && !selected_->isActiveAndEnabled()) select(nullptr);

    const Vec2 at = input.pointer();
    const Graphic* hit = raycast(canvasesInDrawOrder(), at);
    // A graphic without handlers counts too, so a plain panel still covers what is behind it.
    pointerOverUi_ = hit != nullptr;
    GameObject* target = hit ? handlerObject(*hit) : nullptr;
    PointerEvent event{at, at - lastPosition_, pressPosition_};
    lastPosition_ = at;

    if (input.pointerDown()) {
        pressed_ = target;
        pressPosition_ = event.pressPosition = at;
        // The way the pointer travelled before the press is no part of a drag.
        event.delta = {};
        // A press on empty space, or on an object without a Selectable, clears the selection.
        select(target ? target->getComponent<Selectable>() : nullptr);
        if (target) send(*target, &PointerHandler::onPointerDown, event);
    } else if (input.pointerHeld() && pressed_ && event.delta != Vec2{}) {
        // Sent to the object pressed, not the one under the pointer, so a slider keeps following
        // after the pointer leaves it.
        send(*pressed_, &PointerHandler::onDrag, event);
    } else if (input.pointerUp() && pressed_) {
        GameObject& released = *pressed_;
        pressed_.reset();
        send(released, &PointerHandler::onPointerUp, event);
        // A click needs press and release on the same object, and follows the release event.
        if (&released == target) send(released, &PointerHandler::onPointerClick, event);
    }

    std::string typed;
    // Emptied every frame, so text typed with no field focused is dropped and does not turn up in
    // the next one.
    typed.swap(typed_);
    auto* field = dynamic_cast<InputField*>(selected_.get());
    if (!field || !field->isFocused()) return;
    if (!typed.empty()) field->type(typed);
    // Comes after type(), so characters typed in the same frame as Return are still entered.
    if (input.keyDown(Key::Return)) select(nullptr);
}

// --- the platform statics ---
bool EventSystem::isPointerOverUi() {
    const World* w = World::current();
    return w && w->ui().pointerOverUi();
}

Selectable* EventSystem::currentSelected() {
    const World* w = World::current();
    return w ? w->ui().selected() : nullptr;
}

void EventSystem::setSelected(Selectable* selectable) {
    if (World* w = World::current()) w->ui().select(selectable);
}

}  // namespace skid
