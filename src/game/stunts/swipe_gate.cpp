#include "game/stunts/swipe_gate.h"

#include "game/stunts/example_scene.h"
#include "platform/debug.h"
#include "platform/rewind.h"
#include "platform/swipe.h"

namespace skid {

bool SwipeGate::allows() const {
    // Exactly 1: a held or slowed rewind clock counts as rewinding too.
    return example && example->inAir && TimeRewindManager::currentTimeScale() == 1.0f;
}

void SwipeGate::awake() {
    auto* recogniser = getComponent<SwipeController>();
    if (!recogniser) {
        Debug::logWarning("SwipeGate on '" + gameObject().name() + "': no SwipeController beside it");
        return;
    }
    // Once this gate is gone the recogniser stays shut rather than dropping the game's rule.
    recogniser->setGate([self = Handle<SwipeGate>(this)] { return self && self->allows(); });
}

}  // namespace skid
