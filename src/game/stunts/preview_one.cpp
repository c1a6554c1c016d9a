/*
 * Activates the game object once the tutorial's finish key is set, and the tutorial object until
 * then.
 */
#include "game/stunts/preview_one.h"

#include "game/state/keys.h"

namespace skid {

void previewOne::awake() {
    const Handle<GameObject>& chosen = keys::finishTutorial().isSet() ? game : tutorial;
    if (chosen) chosen->setActive(true);
}

}  // namespace skid
