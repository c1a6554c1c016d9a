/*
 * Reads the stored area flags once, on awake, and switches the barriers and extras to match;
 * nothing here puts a barrier back up.
 */
#include "game/menu/unlock_map.h"

#include "game/state/keys.h"

namespace skid {

namespace {
void hideAll(const std::vector<Handle<GameObject>>& barriers) {
    for (const Handle<GameObject>& barrier : barriers)
        if (barrier) barrier->setActive(false);
}

void showIf(const Handle<GameObject>& object) {
    if (object) object->setActive(true);
}
}  // namespace

void UnlockMap::awake() {
    const bool open1 = keys::mapOpen(1).isSet(), open2 = keys::mapOpen(2).isSet();
    if (open1) {
        hideAll(map1);
        showIf(buildCityUnlock);
    }
    if (open2) hideAll(map2);
    if (keys::mapOpen(3).isSet()) hideAll(map3);
    if (keys::mapOpen(4).isSet()) {
        hideAll(map4);
        showIf(stadiumUnlock);
    }
    if (keys::mapOpen(5).isSet()) hideAll(map5);
    // Needs both flags, so it stands outside the single-area branches: with area 1 alone open,
    // this barrier stays.
    if (open1 && open2 && redCity_BuildCityBridge) redCity_BuildCityBridge->setActive(false);
}

}  // namespace skid
