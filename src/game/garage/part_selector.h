// What the wheel and spoiler screens share: a list of designs bought once with coins or gems or
// opened by the player's level, the offer panels of the design shown, and browsing with wrap.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class sfxPlay;

/// Mixed into the two selector components.
class PartSelector {
public:
    virtual ~PartSelector() = default;

    // --- per design (scene data) ---
    std::vector<int> gemsPrice;      // price in gems
    std::vector<bool> useGems;       // sold for gems (otherwise for coins)
    std::vector<bool> useLevel;      // opened by the player's level instead of sold
    std::vector<float> levelPrice;   // that level

    // --- the offer of the design shown ---
    Handle<Text> priceText, priceTextGems, requireLevel;
    Handle<GameObject> price, unlockButton, priceGems, unlockButtonGems, levelUnlock;
    Handle<GameObject> menuUI, third;  // the garage panel and the walking figure's set, hidden while open

    /// The car the screen works on.
    int currenCar = 0;

    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> changeSfx, unlockSfx;  // browsing; opening and confirming

    /// The screen is up (from opening to confirming).
    bool isOpen() const { return open_; }

protected:
    /// Availability and coin price of each design, under the names each screen gives them.
    virtual std::vector<bool>& openList() = 0;
    virtual const std::vector<int>& coinPrices() const = 0;
    virtual int designCount() const = 0;
    /// The flag key that records design `design` as bought.
    virtual void storeBought(int design) const = 0;
    virtual bool storedBought(int design) const = 0;

    bool designOpen(int design);
    /// Marks as available every design the level opens or a stored purchase recorded.
    void rebuildAvailability();
    /// `current` stepped by `step` with wrap over the designs.
    int stepped(int current, int step) const;
    /// Shows the offer of `design`; true when it is available.
    bool showOffer(int design);
    /// Buys `design` from the stored balance; false, with nothing changed, when it falls short.
    bool buy(int design);
    void play(const std::shared_ptr<AudioClip>& clip);
    void setOpen(bool open) { open_ = open; }

private:
    bool open_ = false;
};

/// `index` is an entry of `table`.
template <class T> bool inTable(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}

/// Shows or hides an optional object.
void showObject(const Handle<GameObject>& object, bool shown);

}  // namespace skid
