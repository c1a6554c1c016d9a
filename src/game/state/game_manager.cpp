/*
 * Copies the static loadout to and from the settings store.
 */
#include "game/state/game_manager.h"

#include "game/state/keys.h"

namespace skid {

void GameManager::saveWeapons() {
    keys::weaponSlot(1).set(prim);
    keys::weaponSlot(2).set(sec);
    keys::weaponSlot(3).set(mel);
    keys::randomEquip().set(randomEquip ? 1 : 0);
}

void GameManager::loadWeapons() {
    // Saving writes all four entries together, so slot 1 stands for the whole set; without it the
    // in-memory loadout stays.
    if (!keys::weaponSlot(1).exists()) return;
    prim = keys::weaponSlot(1).get();
    sec = keys::weaponSlot(2).get();
    mel = keys::weaponSlot(3).get();
    randomEquip = keys::randomEquip().get() == 1;
}

}  // namespace skid
