/*
 * Picks one of the two figures from the saved choice and attaches the reach trigger, camera and
 * shadow to it before anything else uses them.
 */
#include "game/menu/select_character.h"

#include "game/driving/map_cameras.h"
#include "game/garage/hall_camera.h"
#include "game/state/config.h"

namespace skid {

void SelectCharacter::awake() {
    selected = Config::isMan ? Man : Girl;
    // Without a figure the camera stays as it is and the trigger keeps its parent.
    if (!selected) return;
    Transform& figure = selected->transform();
    if (checkCar) {
        checkCar->setParent(&figure, false);
        checkCar->setLocalPosition(Vec3::zero());
    }
    if (cam) {
        cam->target = &figure;
        cam->gameObject().setActive(true);
    }
    selected->setActive(true);
    if (shadow) shadow->player = selected;
}

}  // namespace skid
