#include "app/key_script.h"

#include "engine/core/world.h"

namespace skid::app {

void KeyScript::update() {
    World* world = World::current();
    if (!world) return;
    // Tapped in this frame's update, the key reads as pressed in the next frame.
    for (const ScriptedPress& press : presses)
        if (press.frame == world->clock().frameCount + 1)
            if (auto key = scriptedKeyIndex(press.key)) world->input().tapKey(static_cast<Key>(*key));
}

}  // namespace skid::app
