/*
 * Finds the child transform closest to a given one, and plays or stops an audio source as a
 * collider tagged Player enters or leaves a trigger.
 */
#include "game/driving/water_points.h"

namespace skid {

Transform* WaterPoints::ClosePoint(const Transform& target) const {
    Transform* best = nullptr;
    float bestDistance = 0.0f;
    const Vec3 from = target.position();
    for (Transform* point : transform().children()) {
        // Squared distances rank the points just as true distances would, without a square root.
        const float d = (point->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    return best;
}

void SfxSea::awake() {
    if (!source) source = getComponent<AudioSource>();
}

void SfxSea::onTriggerEnter(Collider& other) {
    if (source && other.compareTag("Player")) source->play();
}

void SfxSea::onTriggerExit(Collider& other) {
    if (source && other.compareTag("Player")) source->stop();
}

}  // namespace skid
