// Lets the garage's figure walk only while the hall's panel is up, so that the arrows that move
// through the menu's screens do not also walk it. On the panel; its builder starts the walking
// switched off when the panel starts hidden.
#pragma once

#include <vector>

#include "platform/object.h"

namespace skid {

class WalkGate : public Behaviour {
public:
    std::vector<Handle<Behaviour>> walking;

    void onEnable() override { walk(true); }
    void onDisable() override { walk(false); }

private:
    void walk(bool on);
};

}  // namespace skid
