/*
 * Pages through the area cards, sells areas for coins or gems and starts a free ride in an open
 * one. The saved `mapOpen` keys are the lasting record; `awake` copies them into `unlockMaps`,
 * which `buy` and `play` consult. `showOpen` is the one place that marks an area open and swaps
 * its buttons, so the flag and the buttons change together.
 */
#include "game/menu/select_map.h"

#include <string>

#include "game/garage/main_menu.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "game/state/config.h"
#include "game/state/wallet.h"
#include "platform/ads.h"
#include "platform/debug.h"
#include "platform/store.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Gives null for an index outside the table, so scene lists shorter than the number of areas are
// tolerated.
template <class T> const T* at(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

bool validArea(int n) { return n >= 0 && n < SelectMap::kAreas; }
}  // namespace

void SelectMap::awake() {
    keys::mapOpen(kStartArea).set();
    // The list may have another length from the scene; `showOpen` indexes it without a check, so
    // it must have `kAreas` entries first.
    unlockMaps.resize(kAreas, false);
    for (int i = 0; i < kAreas; ++i)
        if (keys::mapOpen(i).isSet()) showOpen(i);
}

void SelectMap::openSelect() {
    show(Menu, false);
    show(select, true);
}

void SelectMap::closeSelect() {
    show(select, false);
    show(Menu, true);
}

void SelectMap::step(int by) {
    const int n = static_cast<int>(maps.size());
    if (n == 0) return;
    if (const auto* card = at(maps, currentMap)) show(*card, false);
    // Adding `n` before the second remainder keeps the index from going negative: with 6 cards,
    // stepping back from 0 gives (-1 + 6) % 6 = 5.
    currentMap = ((currentMap + by) % n + n) % n;
    show(maps[static_cast<std::size_t>(currentMap)], true);
    if (sfx) sfx->play(nextSfx);
}

int SelectMap::price(int n, bool inGems) const {
    const int* p = at(inGems ? pricesGems : prices, n);
    return p ? *p : -1;
}

void SelectMap::buy(int n, bool withGems) {
    const int cost = price(n, withGems);
    // A price of 0 is valid and makes the area free; only a negative one, or an area out of range,
    // is refused.
    if (!validArea(n) || cost < 0) {
        Debug::logWarning("map selector: area " + std::to_string(n) + " has no price in " + (withGems ? "gems" : "coins"));
        return;
    }
    // Must precede the spending, or a second click would charge again for an area already owned.
    if (unlockMaps[static_cast<std::size_t>(n)]) return;
    // A failed payment ends here, before the key or the buttons change.
    if (!(withGems ? wallet::spendGems(cost) : wallet::spendCoins(cost))) return;
    keys::mapOpen(n).set();
    // A purchase is the one thing here worth forcing onto the disk at once.
    if (!prefs().flush()) Debug::logWarning("map selector: the purchase of area " + std::to_string(n) + " may not have reached the disk");
    showOpen(n);
    if (sfx) sfx->play(purchaseSFX);
}

void SelectMap::showOpen(int n) {
    unlockMaps[static_cast<std::size_t>(n)] = true;
    if (const auto* buttons = at(unlockBtn, n)) show(*buttons, false);
    if (const auto* button = at(playBtn, n)) show(*button, true);
}

void SelectMap::play(int n) {
    if (!validArea(n) || !unlockMaps[static_cast<std::size_t>(n)]) {
        Debug::logWarning("map selector: area " + std::to_string(n) + " is not open");
        return;
    }
    Ads::showInterstitial(true);
    if (menu) menu->FreeRide();
    // Written after `FreeRide()` so that area `n` is the value left standing when this returns.
    Config::mapNumber = n;
}

}  // namespace skid
