/*
 * Keeps the open flags, offer panels and purchases that the wheel and spoiler screens share. Each
 * screen supplies its own lists and storage keys through virtual methods, and the code here works
 * on whichever design index it is handed. Availability is rebuilt first, since both the offer and
 * the purchase decide by the open flags.
 */
#include "game/garage/part_selector.h"

#include <string>

#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "game/state/wallet.h"

namespace skid {

namespace {
// A per-design list may be shorter than the design count, so a missing entry reads as the
// fallback: false for a flag, 0 for a price.
template <class T> T entry(const std::vector<T>& table, int index, T fallback = T()) {
    return inTable(table, index) ? table[index] : fallback;
}
}  // namespace

void showObject(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

bool PartSelector::designOpen(int design) { return entry<bool>(openList(), design); }

// Flags are only ever raised here, so a design already marked open in the scene data stays open
// whatever the level or stored purchases say.
void PartSelector::rebuildAvailability() {
    std::vector<bool>& open = openList();
    if (static_cast<int>(open.size()) < designCount()) open.resize(designCount(), false);
    for (int i = 0; i < designCount(); ++i) {
        if (entry<bool>(useLevel, i) && LevelLine::levelN >= entry(levelPrice, i, 0.0f)) open[i] = true;
        if (storedBought(i)) open[i] = true;
    }
}

int PartSelector::stepped(int current, int step) const {
    const int n = designCount();
    if (n <= 0) return 0;
    // The second modulo handles stepping back past the start: with 5 designs, 0 - 1 gives -1 % 5 =
    // -1, then (-1 + 5) % 5 = 4.
    return ((current + step) % n + n) % n;
}

bool PartSelector::showOffer(int d) {
    const auto showGems = [&](bool shown) {
        showObject(priceGems, shown);
        showObject(unlockButtonGems, shown);
    };
    const auto showCoins = [&](bool shown) {
        showObject(price, shown);
        showObject(unlockButton, shown);
    };
    if (designOpen(d)) {
        showCoins(false);
        showGems(false);
        showObject(levelUnlock, false);
        return true;
    }
    // Gems take precedence over level and level over coins; buy tests the same flags, so the panel
    // shown matches how the design is sold.
    if (entry<bool>(useGems, d)) {
        showCoins(false);
        showGems(true);
        if (priceTextGems) priceTextGems->text = std::to_string(entry(gemsPrice, d));
        showObject(levelUnlock, false);
    } else if (entry<bool>(useLevel, d)) {
        showCoins(false);
        showGems(false);
        showObject(levelUnlock, true);
        if (requireLevel) requireLevel->text = levelText(entry(levelPrice, d, 0.0f));
    } else {
        showGems(false);
        showCoins(true);
        if (priceText) priceText->text = std::to_string(entry(coinPrices(), d));
        showObject(levelUnlock, false);
    }
    return false;
}

bool PartSelector::buy(int d) {
    // Nothing is sold twice, and a level opens its designs rather than coins.
    if (d < 0 || d >= designCount() || designOpen(d)) return false;
    if (entry<bool>(useLevel, d) && !entry<bool>(useGems, d)) return false;
    if (entry<bool>(useGems, d)) {
        // The spend comes before any flag or key changes, so a refused payment leaves the design
        // as it was.
        if (!wallet::spendGems(entry(gemsPrice, d))) return false;
        showObject(unlockButtonGems, false);
        showObject(priceGems, false);
    } else if (!wallet::spendCoins(entry(coinPrices(), d))) {
        return false;
    }
    showObject(unlockButton, false);
    showObject(price, false);
    openList()[d] = true;
    storeBought(d);
    return true;
}

void PartSelector::play(const std::shared_ptr<AudioClip>& clip) {
    if (sfx && clip) sfx->play(clip);
}

}  // namespace skid
