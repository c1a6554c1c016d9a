/*
 * Keeps a list of the cars the trigger touches and swaps the chosen one for a car that can be
 * driven. Contacts go through add() and remove(), which show or hide the button and keep the
 * selection on the latest car. remakeCarPrefab() puts a copy in the selected car's place and hides
 * the original; returnCarPrefab() hands the pose back and destroys the copy. The return reads
 * savedPrefab, car and the two flags that the remake set, so it belongs after a remake.
 */
#include "game/traffic/check_car_drive.h"

#include <algorithm>
#include <string>

#include "game/driving/select_car.h"
#include "game/race/car_id.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "game/traffic/way_diabler.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
/// The car identities on a collider's object, its parent and its grandparent.
template <class Each>
void forEachCarOf(Collider& other, Each each) {
    Transform* t = &other.transform();
    for (int level = 0; level < 3 && t; ++level, t = t->parent())
        if (t->gameObject().getComponent<carID>()) each(t->gameObject());
}
}  // namespace

void CheckCarDrive::onTriggerEnter(Collider& other) {
    forEachCarOf(other, [this](GameObject& c) { add(c); });
}

void CheckCarDrive::onTriggerExit(Collider& other) {
    forEachCarOf(other, [this](GameObject& c) { remove(c); });
}

void CheckCarDrive::select(GameObject* carObject) {
    selectCarPrefab = carObject;
    const carID* id = carObject ? carObject->getComponent<carID>() : nullptr;
    currentCar = id ? id->id : 0;
}

void CheckCarDrive::add(GameObject& carObject) {
    const Handle<GameObject> handle(&carObject);
    // A car with several colliders can enter more than once; the repeat changes neither the list
    // nor the selection.
    if (std::find(itemsInTrigger.begin(), itemsInTrigger.end(), handle) != itemsInTrigger.end()) return;
    if (DoorBtn) DoorBtn->setActive(true);
    select(&carObject);
    itemsInTrigger.push_back(handle);
}

void CheckCarDrive::remove(GameObject& carObject) {
    // Cars destroyed meanwhile leave empty handles behind; they are out of reach too.
    std::erase_if(itemsInTrigger, [](const Handle<GameObject>& h) { return !h; });
    if (itemsInTrigger.empty()) return;
    if (itemsInTrigger.size() == 1) {
        if (DoorBtn) DoorBtn->setActive(false);
        itemsInTrigger.clear();
        return;
    }
    // At least two different cars were listed here, so one is left and back() is valid.
    std::erase(itemsInTrigger, Handle<GameObject>(&carObject));
    select(itemsInTrigger.back().get());
}

void CheckCarDrive::leaveTraffic(GameObject& carObject) {
    auto* life = carObject.getComponent<InstDestroyTraffic>();
    if (!life || !life->setByTrafficManager) return;
    life->setByTrafficManager = false;
    // Stops the despawn check, which would otherwise take the car off countCars a second time.
    life->canRepiat = false;
    if (life->trafficManager) --life->trafficManager->countCars;
    if (life->wayDisabler) life->wayDisabler->EnablingWaypointsOnSpawn();
}

bool CheckCarDrive::remakeCarPrefab() {
    GameObject* scene = selectCarPrefab.get();
    // remove() can empty the list without resetting the selection, so a set selectCarPrefab alone
    // does not mean a car is in reach.
    if (!scene || itemsInTrigger.empty()) return false;
    savedPrefab = scene;
    const carID* id = scene->getComponent<carID>();
    isParkedCar = id && id->isParked;
    isPlayerCar = id && id->isPlayerCar;
    const Transform& t = scene->transform();
    GameObject* drivable = scene;
    if (!isPlayerCar) {
        const std::string number = std::to_string(currentCar);
        if (isParkedCar) {
            // A model lying at pitch 270 gives 270 + 90 = 360, a level copy; returnCarPrefab()
            // subtracts the same 90 again.
            const Vec3 e = t.eulerAngles();
            drivable = Resources::instantiate(kParkedResource + number, t.position(),
                                              Quat::euler(e.x + kParkedPitchDegrees, e.y, e.z));
        } else {
            drivable = Resources::instantiate(kTrafficResource + number, t.position(), t.rotation());
        }
        // Tested before the scene car is touched: without a copy it stays visible and in the
        // traffic count.
        if (!drivable) return false;
        if (!isParkedCar) leaveTraffic(*scene);
        scene->setActive(false);
    }
    car = drivable;
    if (moveon) {
        moveon->currentCar = drivable->getComponent<VehicleController>();
        moveon->car = drivable->getComponent<Rigidbody>();
    }
    return true;
}

void CheckCarDrive::returnCarPrefab() {
    if (DoorBtn) DoorBtn->setActive(false);
    // The player's own car was driven itself, without a copy, so it stays where it was left.
    if (isPlayerCar) return;
    GameObject* drivable = car.get();
    GameObject* scene = savedPrefab.get();
    // Hidden before a parked original reappears in the same spot, and destroyed last because its
    // pose is still read below.
    if (drivable) drivable->setActive(false);
    if (scene && drivable) {
        const Transform& from = drivable->transform();
        if (isParkedCar) {
            const Vec3 e = from.eulerAngles();
            scene->transform().setPositionAndRotation(from.position(),
                                                      Quat::euler(e.x - kParkedPitchDegrees, e.y, e.z));
            scene->setActive(true);
        } else {
            // A taken traffic car is gone for good once the player leaves it.
            scene->transform().setPositionAndRotation(from.position(), from.rotation());
            GameObject::destroy(scene);
        }
    }
    if (drivable) GameObject::destroy(drivable);
    car.reset();
}

}  // namespace skid
