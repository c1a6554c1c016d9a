/*
 * Switches the listed walking parts together and skips unset handles.
 */
#include "game/menu/walk_gate.h"

namespace skid {

void WalkGate::walk(bool on) {
    for (const Handle<Behaviour>& part : walking)
        if (part) part->setEnabled(on);
}

}  // namespace skid
