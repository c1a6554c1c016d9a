/*
 * Starts the drowning state when a car or walker enters the trigger, with the collider's tag
 * choosing the path. Both paths share the sound, the UI swap, the pause and time flags and the
 * splash, then set Drowned, which blocks further entries until it is cleared. The car path also
 * switches to the top-down view and ends nitro.
 */
#include "game/driving/drown_in_water.h"

#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "platform/debug.h"
#include "platform/resources.h"

namespace skid {

namespace {
/// Only the local player's car drowns on this device; the others drown on their owners'.
bool isLocalCar(const Collider& car) {
    // Climbs two levels from the collider; a missing level or component makes the car count as not
    // local.
    const Transform* parent = car.transform().parent();
    const Transform* owner = parent ? parent->parent() : nullptr;
    const NetworkedCar* networked = owner ? owner->gameObject().getComponent<NetworkedCar>() : nullptr;
    return networked && networked->localCar();
}
}  // namespace

void DrowInWater::onTriggerEnter(Collider& other) {
    if (Drowned) return;
    if (other.compareTag("Player"))
        carFellIn(other);
    else if (other.compareTag("playersingle"))
        walkerFellIn(other);
}

void DrowInWater::carFellIn(Collider& car) {
    playerInWater = false;
    Debug::log("in water " + car.gameObject().name());
    // Returns before Drowned is set, so another player's car leaves the trigger ready for the
    // local one.
    if (Config::multiplayer && !isLocalCar(car)) return;
    startDrowning();
    if (cam) cam->mode = VehicleCamera::Mode::TopDown;
    splash(car.transform());
    // The car can fall in while its player is on foot, and then the orbit camera is the one to
    // stop.
    if (camPlayer && walking()) camPlayer->setEnabled(false);
    if (nitro) nitro->ExitNitro();
    Drowned = true;
}

void DrowInWater::walkerFellIn(Collider& walker) {
    playerInWater = true;
    playersingle = &walker.gameObject();
    if (camPlayer) camPlayer->setEnabled(false);
    startDrowning();
    splash(walker.transform());
    Drowned = true;
}

void DrowInWater::startDrowning() {
    if (audi) {
        audi->volume = kDrownVolume * Config::volume;
        audi->play();
    }
    if (pause) pause->waterLoading = true;
    if (AllUI) AllUI->setActive(false);
    if (DrownUI) DrownUI->setActive(true);
    stoptime::returnStop = true;
}

void DrowInWater::splash(const Transform& at) const {
    if (!ops.empty()) Resources::instantiate(ops, at.position(), at.rotation());
}

bool DrowInWater::walking() const { return moveon && !moveon->inCar; }

}  // namespace skid
