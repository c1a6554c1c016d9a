#include "game/traffic/ai_checker.h"

#include <algorithm>

#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_layers.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace skid {

bool AIChecker::honking() const {
    // A horn is played as a one-shot, so it counts as playing as long as one sounds.
    return beepAudio && (beepAudio->isPlaying() || beepAudio->activeOneShots() > 0);
}

void AIChecker::onTriggerEnter(Collider& other) {
    ++count;
    aiCars.emplace_back(&other.gameObject());
    if (trafficCar) trafficCar->goBrake(count <= 0);
    // A car's layer is its body's: the player's car may carry colliders on child objects.
    Rigidbody* body = other.attachedRigidbody();
    const int layer = body ? body->gameObject().layer() : other.gameObject().layer();
    if (layer == trafficLayers::kPlayerCar && beepAudio && !beepClips.empty() && !honking())
        beepAudio->playOneShot(beepClips[static_cast<std::size_t>(Random::range(0, static_cast<int>(beepClips.size())))]);
}

void AIChecker::onTriggerExit(Collider& other) {
    --count;
    if (count <= 0) {
        aiCars.clear();
    } else {
        const auto it = std::find(aiCars.begin(), aiCars.end(), Handle<GameObject>(&other.gameObject()));
        if (it != aiCars.end()) aiCars.erase(it);
    }
    if (trafficCar) trafficCar->goBrake(count <= 0);
}

}  // namespace skid
