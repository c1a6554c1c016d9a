/*
 * Reveals the pop-up after a delay and passes the player's answer to the pause menu.
 */
#include "game/driving/pop_up_garage.h"

#include "game/driving/pause_menu.h"

namespace skid {

void popUpGarage::start() { startSequence(showLater()); }

Sequence popUpGarage::showLater() {
    co_await waitSeconds(kShowAfterSeconds);
    if (group) group->alpha = 1.0f;
}

void popUpGarage::yes() {
    if (pause) pause->Garage();
}

void popUpGarage::no() {
    // Lets popupCheck count time and offer pop-ups again.
    if (pause) pause->hasPopup = false;
    GameObject::destroy(&gameObject());
}

}  // namespace skid
