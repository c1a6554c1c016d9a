// A headless world with an empty in-memory store and the game state at its start values.
#pragma once

#include "game/state/config.h"
#include "game/state/game_manager.h"
#include "game/state/level_line.h"
#include "support/world_fixture.h"

namespace skid::testing {

inline void resetGameState() {
    Config::lowTier = false;
    Config::car = 0;
    Config::stars = 0;
    Config::w1count = Config::w2count = Config::w3count = 0;
    Config::volume = 1.0f;
    Config::musicVolume = 0.5f;
    Config::saveVolume = 1.0f;
    Config::saveMusic = 0.5f;
    Config::musicN = 0;
    Config::credits = 0;
    GameManager::prim = GameManager::sec = GameManager::mel = 0;
    GameManager::randomEquip = false;
    LevelLine::levelN = 1;
    LevelLine::expTolvlUP = 2500;
    LevelLine::nowExp = 0;
    LevelLine::additionEXP = 0;
    LevelLine::emulator.reset();
}

class StateTest : public WorldTest {
protected:
    StateTest() {
        resetGameState();
        world().setSystemInfo(makeFixedSystemInfo(2, 8192));
    }
    ~StateTest() override { resetGameState(); }
};

}  // namespace skid::testing
