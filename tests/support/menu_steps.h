// Into the garage hall as a returning player: the first-start and reward screens already seen,
// the GARAGE button pressed.
#pragma once

#include "content/content.h"
#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "engine/core/world.h"

namespace skid::testing {

/// Loads the "Garages" scene and opens its hall panel from the main menu.
inline void loadGarageHall(World& world) {
    constexpr float kFrame = 1.0f / 60.0f;
    Config::personSkip = true;
    Config::rewardShow = true;
    world.loadSceneNow(content::kGaragesScene);
    world.stepFrames(2, kFrame);
    MainMenu::instance->openGarage();
    world.stepFrames(1, kFrame);
}

}  // namespace skid::testing
