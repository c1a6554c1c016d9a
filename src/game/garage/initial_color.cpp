/*
 * Switches its own object off on waking when a stored car selection is not 0.
 */
#include "game/garage/initial_color.h"

#include "game/state/keys.h"

namespace skid {

void InitialColor::awake() {
    if (keys::playerCarSelect().exists() && keys::playerCarSelect().get() != 0) gameObject().setActive(false);
}

}  // namespace skid
