/*
 * Switches a traffic car between full physics and the glide by its distance to the player and the
 * viewer, and passes on hits. NearPhysics picks a state in start(), rechecks it at intervals in
 * update(), and goes physical for good once a moving body touches the car. The other two
 * behaviours work apart from it: one reports hard hits to the driver, the other copies the pose of
 * an active source.
 */
#include "game/traffic/near_physics.h"

#include <cmath>

#include "game/driving/car_users.h"
#include "game/driving/select_car.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "platform/random.h"
#include "platform/time.h"

namespace skid {

const Transform* NearPhysics::playerPosition() const {
    const SelectCar* loader = loader_.get();
    if (!loader) return nullptr;
    // On foot the figure counts; if there is none, the search falls through to the car.
    if (!loader->inCar && loader->playerSingle) return &loader->playerSingle->transform();
    return loader->car ? &loader->car->transform() : nullptr;
}

void NearPhysics::start() {
    car_ = getComponent<CarControllerZolto>();
    if (GameObject* moveOn = GameObject::find("MoveOn")) loader_ = moveOn->getComponent<SelectCar>();
    if (Transform* box = transform().find(kFrontBoxName)) frontBox_ = box->gameObject().getComponent<Collider>();

    wait_ = Random::range(0.0f, checkSeconds);
    // The state is set at once instead of after the random wait, so a car that starts near the
    // player is physical from the beginning.
    switchTo(nearestWatcherM() < nearDistanceM);
}

void NearPhysics::switchTo(bool physical) {
    if (car_) car_->setPhysical(physical);
    // Far cars glide through each other unseen; the box only matters where someone looks.
    if (frontBox_) frontBox_->setEnabled(physical);

}

float NearPhysics::nearestWatcherM() const {
    const Vec3 here = transform().position();
    // With neither a viewer nor a player the distance stays infinite, and the car glides.
    float nearest = kInfinity;
    if (viewer) nearest = Vec3::distance(here, viewer->position());
    if (const Transform* player = playerPosition()) nearest = std::fmin(nearest, Vec3::distance(here, player->position()));
    return nearest;
}

void NearPhysics::update() {
    CarControllerZolto* car = car_.get();
    if (!car || hit) return;
    wait_ -= Time::deltaTime();
    if (wait_ > 0.0f) return;
    wait_ = checkSeconds;
    const float d = nearestWatcherM();
    // Between the two limits the state is kept: with 45 and 60 m, a car at 50 m goes on gliding if
    // it came from afar and stays physical if it was near.
    if (!car->physical() && d < nearDistanceM) switchTo(true);
    if (car->physical() && d > farDistanceM) switchTo(false);
}

void NearPhysics::onCollisionEnter(const Collision& collision) {
    // Scenery without a body and kinematic bodies do not count as hits, so touching them does not
    // end the distance checks.
    if (!collision.rigidbody || collision.rigidbody->isKinematic()) return;
    hit = true;
    switchTo(true);
}

void CarHitEvent::onCollisionEnter(const Collision& collision) {
    const Rigidbody* other = collision.rigidbody;
    if (!other || other->gameObject().layer() != kDrivenCarLayer) return;
    // The default 3 m/s is 10.8 km/h of relative speed, whichever of the two cars is moving.
    if (collision.relativeVelocity.magnitude() < minSpeedMps) return;
    if (auto* driver = getComponent<CarAIControlZolto>()) driver->CarHited();
}

void TrafficViewpoint::lateUpdate() {
    // The order of sources is their priority; with none active the viewpoint stays where it last
    // stood.
    for (const Handle<GameObject>& s : sources)
        if (s && s->activeInHierarchy()) {
            transform().setPositionAndRotation(s->transform().position(), s->transform().rotation());
            return;
        }
}

}  // namespace skid
