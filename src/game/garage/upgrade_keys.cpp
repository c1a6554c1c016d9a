/*
 * Moves a chosen row through the named rows, passes purchases for it to the upgrade window and
 * retints the names every frame.
 */
#include "game/garage/upgrade_keys.h"

#include "platform/input.h"
#include "platform/time.h"

namespace skid {

void UpgradeRowKeys::onEnable() { enabledFrame_ = Time::frameCount(); }

void UpgradeRowKeys::update() {
    const int rows = static_cast<int>(rowNames.size());
    if (rows == 0 || !window) return;
    if (Time::frameCount() != enabledFrame_) {
        // Adding rows before the modulo keeps the result from going negative: with 5 rows, up from
        // row 0 gives 4.
        if (Input::getKeyDown(Key::Up)) row = (row + rows - 1) % rows;
        if (Input::getKeyDown(Key::Down)) row = (row + 1) % rows;
        if (Input::getKeyDown(Key::Return)) window->unlockStat(row);
        if (Input::getKeyDown(Key::G) || Input::getButtonDown("Nitro")) window->unlockStatGem(row);
    }
    for (int i = 0; i < rows; ++i)
        if (rowNames[i]) rowNames[i]->color = i == row ? chosenColor : normalColor;
}

}  // namespace skid
