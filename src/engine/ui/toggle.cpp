/*
 * Keeps an on/off state, mirrors it in a graphic, and tells listeners when it changes.
 */
#include "platform/ui.h"

namespace skid {

void Toggle::setIsOn(bool on) {
    // A listener that sets the same state again ends here instead of looping.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    auto listeners = listeners_;
    for (auto& l : listeners) l(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::showState() {
    if (graphic) graphic->setEnabled(isOn_);
}

}  // namespace skid
