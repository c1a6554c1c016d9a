/*
 * Three independent components that act once per enabling or at start, with no per-frame work.
 */
#include "game/garage/wheel_cam_garage.h"

#include "game/garage/part_selector.h"
#include "game/state/config.h"
#include "platform/random.h"

namespace skid {

void WheelCamGarage::onEnable() {
    // A car without a placement leaves the camera where it stands.
    if (!inTable(pos, Config::car) || !pos[Config::car]) return;
    const Transform& spot = *pos[Config::car];
    transform().setPositionAndRotation(spot.position(), spot.rotation());
}

void SelectVehicle::onEnable() {
    // A change to isCar shows only at the next enabling, since nothing else applies it.
    for (const Handle<GameObject>& go : carControl) showObject(go, isCar);
    for (const Handle<GameObject>& go : planeControl) showObject(go, !isCar);
}

void randomTexture::start() {
    if (!rend || img.empty()) return;
    if (Material* m = rend->material(0)) m->setMainTexture(img[Random::range(0, static_cast<int>(img.size()))]);
}

}  // namespace skid
