/*
 * Disables the linked TrafficCar on the first contact, then detaches and destroys the trigger's
 * own object; fired_ makes later contacts do nothing.
 */
#include "game/traffic/give_way.h"

#include "game/traffic/traffic_car.h"

namespace skid {

void giveWay::awake() { transform().setLocalPosition(Vec3::zero()); }

void giveWay::onTriggerEnter(Collider&) {
    if (fired_) return;
    fired_ = true;
    transform().setLocalPosition(kAsideLocal);
    if (trafficControl) trafficControl->setEnabled(false);
    transform().setParent(nullptr);
    GameObject::destroy(&gameObject());
}

}  // namespace skid
