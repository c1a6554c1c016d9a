// The main menu's map selector: one card per area of the free-ride world, each bought once with
// coins or gems (area 3 is open from the start) and then played from its own spawn point.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"

namespace skid {

class MainMenu;
class sfxPlay;

class SelectMap : public Behaviour {
public:
    /// Areas of the free-ride world; the one every player owns from the start.
    static constexpr int kAreas = 6;
    static constexpr int kStartArea = 3;

    Handle<GameObject> Menu;    // the menu panel the selector replaces
    Handle<GameObject> select;  // the selector panel
    /// The area cards, one shown at a time.
    std::vector<Handle<GameObject>> maps;
    /// Index of the shown card.
    int currentMap = 0;
    /// Per area: bought or open.
    std::vector<bool> unlockMaps = std::vector<bool>(kAreas, false);
    /// Per area: the buy buttons and the play button; exactly one of the two is shown.
    std::vector<Handle<GameObject>> unlockBtn, playBtn;
    /// Per area: price in coins and in gems.
    std::vector<int> prices, pricesGems;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> nextSfx, purchaseSFX;
    Handle<MainMenu> menu;

    /// Opens the start area and shows play for every area already open.
    void awake() override;

    void openSelect();
    void closeSelect();
    void Next() { step(+1); }
    void Prev() { step(-1); }
    /// Buys area `n` when the stored coins (or gems) cover its price; below it nothing happens.
    void unlock(int n) { buy(n, false); }
    void unlockViaGems(int n) { buy(n, true); }
    /// Starts the free ride at area `n`'s spawn point.
    void play(int n);

    /// The area's price in that currency; -1 when it has none.
    int price(int n, bool inGems) const;

private:
    void step(int by);
    void buy(int n, bool withGems);
    void showOpen(int n);
};

}  // namespace skid
