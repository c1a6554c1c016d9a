#include "game/traffic/near_physics.h"

#include <cmath>

#include "game/driving/car_users.h"
#include "game/driving/select_car.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "platform/random.h"
#include "platform/time.h"

namespace skid {

namespace {
/// Where the player is: the driven car, else the figure on foot.
const Transform* playerPosition() {
    GameObject* moveOn = GameObject::find("MoveOn");
    const SelectCar* loader = moveOn ? moveOn->getComponent<SelectCar>() : nullptr;
    if (!loader) return nullptr;
    if (!loader->inCar && loader->playerSingle) return &loader->playerSingle->transform();
    return loader->car ? &loader->car->transform() : nullptr;
}
}  // namespace

void NearPhysics::start() {
    car_ = getComponent<CarControllerZolto>();
    wait_ = Random::range(0.0f, checkSeconds);
    if (car_) car_->setPhysical(nearestWatcherM() < nearDistanceM);
}

float NearPhysics::nearestWatcherM() const {
    const Vec3 here = transform().position();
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
    if (!car->physical() && d < nearDistanceM) car->setPhysical(true);
    if (car->physical() && d > farDistanceM) car->setPhysical(false);
}

void NearPhysics::onCollisionEnter(const Collision& collision) {
    if (!collision.rigidbody || collision.rigidbody->isKinematic()) return;
    hit = true;
    if (car_) car_->setPhysical(true);
}

void CarHitEvent::onCollisionEnter(const Collision& collision) {
    const Rigidbody* other = collision.rigidbody;
    if (!other || other->gameObject().layer() != kDrivenCarLayer) return;
    if (collision.relativeVelocity.magnitude() < minSpeedMps) return;
    if (auto* driver = getComponent<CarAIControlZolto>()) driver->CarHited();
}

void TrafficViewpoint::lateUpdate() {
    for (const Handle<GameObject>& s : sources)
        if (s && s->activeInHierarchy()) {
            transform().setPositionAndRotation(s->transform().position(), s->transform().rotation());
            return;
        }
}

}  // namespace skid
