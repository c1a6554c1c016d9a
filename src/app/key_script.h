// Taps the keys the command line asked for, each at its frame.
#pragma once

#include <vector>

#include "app/options.h"
#include "platform/object.h"

namespace skid::app {

class KeyScript : public Behaviour {
public:
    std::vector<ScriptedPress> presses;

    void update() override;
};

}  // namespace skid::app
