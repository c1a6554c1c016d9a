/*
 * Switches the garage between its menu panel, the choice panel and the third-person set-up by
 * turning objects on and off, and keeps the pick in Config::isMan.
 */
#include "game/menu/third_select.h"

#include "game/state/config.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
}  // namespace

void thirdSelect::start() {
    if (Config::isGarage) go();
}

void thirdSelect::go() {
    show(menuUI, false);
    show(selectUI, true);
}

void thirdSelect::man() { choose(true); }
void thirdSelect::girl() { choose(false); }

void thirdSelect::choose(bool isMan) {
    Config::isMan = isMan;
    show(cam, false);
    show(third, true);
    show(selectUI, false);
}

}  // namespace skid
