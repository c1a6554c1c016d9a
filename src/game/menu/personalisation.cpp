/*
 * Decides on creation whether the screen is needed, then matches its button and text pairs to the
 * toggle each frame until the player continues. The stored key holds the lasting answer, while
 * `Config::personSkip` only spares the player the screen for the rest of this process.
 */
#include "game/menu/personalisation.h"

#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/ui.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void Personalisation::awake() {
    if (!keys::person().exists()) keys::person().set("1");
    // "1" means ask again and "0" means settled.
    if (Config::personSkip || keys::person().get() == "0") pass();
}

void Personalisation::update() {
    const bool on = toggle && toggle->isOn();
    show(btnOk, on);
    show(toggleTxtOk, on);
    show(btnNo, !on);
    show(toggleTxtNo, !on);
}

void Personalisation::manage() {
    if (toggle) toggle->gameObject().setActive(!toggle->gameObject().activeSelf());
}

void Personalisation::continueClick() {
    // With the toggle off the key stays as it was, so the screen comes back at the next start.
    if (toggle && toggle->isOn()) keys::person().set("0");
    pass();
}

void Personalisation::pass() {
    show(thisScreen, false);
    show(nextScreen, true);
    Config::personSkip = true;
}

}  // namespace skid
