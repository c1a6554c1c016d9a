#include "engine/ui/ui_tree.h"
#include "platform/ui.h"

namespace skid {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Selectable::onPointerDown(const PointerEvent&) { pressed_ = isInteractable(); }

void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

// After every update, so the tint drawn matches what this frame's code decided.
void Selectable::lateUpdate() {
    if (!targetGraphic) return;
    const bool on = isInteractable();
    targetGraphic->setStateTint(!on ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor);
}

void Selectable::onDisable() { pressed_ = false; }

void Button::click() {
    if (!isInteractable()) return;
    // A listener may add or clear listeners (a screen closing itself).
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

}  // namespace skid
