/*
 * Knocks a car away when an object with the rammer's tag hits it, and removes itself outside
 * missions. ZoltoFastTraffic::inMission is read once, in awake(), so it has to be set by then.
 */
#include "game/traffic/dump_away.h"

#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/zolto_fast_traffic.h"

namespace skid {

void DumpAway::awake() {
    if (!ZoltoFastTraffic::inMission) {
        GameObject::destroy(this);
        // Disabled as well, because onCollisionEnter() tests enabled() and a contact may still
        // arrive.
        setEnabled(false);
        return;
    }
    rigid = getComponent<Rigidbody>();
    waitGo = waitMax;
    torque *= kTorqueBoost;
}

void DumpAway::onCollisionEnter(const Collision& collision) {
    if (!enabled() || !collision.gameObject || !collision.gameObject->compareTag(kRammerTag)) return;
    Rigidbody* body = rigid.get();
    if (isTrafficCar) {
        if (body) body->setMass(1.0f);
        if (auto* follower = getComponent<TrafficCar>()) follower->setEnabled(false);
        // A gliding car's body is out of the physics world; it has to be back before the impulses
        // below.
        if (auto* car = getComponent<CarControllerZolto>()) car->setPhysical(true);
        for (const char* name : CarControllerZolto::kWheelNames)
            if (Transform* wheel = transform().find(name))
                if (auto* w = wheel->gameObject().getComponent<ZoltoWheel>()) w->setEnabled(false);
    }
    // The rammer's transform: its body's when it has one.
    Transform& hitter = collision.rigidbody ? collision.rigidbody->transform() : collision.gameObject->transform();
    colision = &hitter;
    if (!body) return;
    body->addTorque(hitter.right() * torque, ForceMode::Impulse);
    // An impulse changes speed by its size over the mass: at the traffic car's mass of 1, a force
    // of 10 adds 15 m/s forwards and 10 m/s sideways.
    body->addForce(hitter.forward() * (force * 1.5f) + hitter.right() * (static_cast<float>(side) * force),
                   ForceMode::Impulse);
}

}  // namespace skid
