// A headless world with an empty in-memory store on a fixed device (the test main has put the
// game state at its start values).
#pragma once

#include "game/state/config.h"
#include "game/state/level_line.h"
#include "support/world_fixture.h"

namespace skid::testing {

class StateTest : public WorldTest {
protected:
    StateTest() { useFixedDevice(); }

    void useFixedDevice() { world().setSystemInfo(makeFixedSystemInfo(2, 8192)); }
};

}  // namespace skid::testing
