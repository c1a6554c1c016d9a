/*
 * Clicks the first interactable button in a list when a key or virtual button goes down.
 */
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

void KeyShortcut::onEnable() { enabledFrame_ = Time::frameCount(); }

void KeyShortcut::update() {
    // The press that enabled this object must not also click a button here.
    if (Time::frameCount() == enabledFrame_) return;
    const bool pressed = Input::getKeyDown(key) || (!virtualButton.empty() && Input::getButtonDown(virtualButton));
    if (!pressed) return;
    for (const Handle<Button>& button : buttons)
        if (button && button->isInteractable()) {
            button->click();
            return;
        }
}

}  // namespace skid
