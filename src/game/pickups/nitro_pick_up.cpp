/*
 * Refills the player's nitro on contact, then hides the pickup and counts down until it can be
 * taken again. The object itself stays active and only its collider and renderer are switched off,
 * because update() must keep running to bring it back.
 */
#include "game/pickups/nitro_pick_up.h"

#include "game/driving/nitro.h"
#include "game/driving/select_car.h"
#include "game/state/sfx_play.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace skid {

void nitroPickUp::awake() {
    if (!col) col = getComponent<Collider>();
    if (!rend) rend = getComponent<MeshRenderer>();
}

void nitroPickUp::show(bool visible) {
    if (col) col->setEnabled(visible);
    if (rend) rend->setEnabled(visible);
}

// An explicitly set tank wins over the loader's; null when neither exists, and the pickup is then
// still used up.
nitro* nitroPickUp::tank() const {
    if (nitroU) return nitroU.get();
    return selectCar ? selectCar->nitrous.get() : nullptr;
}

void nitroPickUp::onTriggerEnter(Collider& other) {
    if (!activated || !other.compareTag("Player")) return;
    if (sfx) {
        sfx->volumeChange = true;
        sfx->volumeOnce = kSoundVolume;
        sfx->play(audi);
    }
    if (nitro* n = tank()) n->addingNitro = 1.0f;
    activeWait = kReArmSeconds;
    show(false);
    activated = false;
    if (!TextPickup.empty()) Resources::instantiate(TextPickup);
}

void nitroPickUp::update() {
    if (activated) return;
    activeWait -= Time::deltaTime();
    if (activeWait > 0.0f) return;
    show(true);
    activated = true;
}

}  // namespace skid
