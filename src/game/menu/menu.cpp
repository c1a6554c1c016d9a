/*
 * Runs a level list: at creation it reads which levels are open, selects a card and sets up
 * scrolling and input, then lays out and tints the cards every frame. Arrows, swipes and taps all
 * end in a change of `current`, which the tints, the arrows, the play button and the level start
 * read. In multiplayer mode locks and saves are skipped, and starting only shows a notice.
 */
#include "game/menu/menu.h"

#include <algorithm>

#include "game/garage/main_menu.h"
#include "game/menu/menu_item.h"
#include "game/state/config.h"
#include "game/state/keys.h"

namespace skid {

namespace {
// Every live level list in creation order: the lookup takes the first one shown.
std::vector<Handle<Menu>>& lists() {
    static std::vector<Handle<Menu>> all;
    return all;
}

void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

Menu* Menu::instance() {
    auto& all = lists();
    // Handles whose menu is gone are dropped first, so the loop below can dereference each one.
    std::erase_if(all, [](const Handle<Menu>& m) { return !m; });
    for (const Handle<Menu>& m : all)
        if (m->gameObject().activeInHierarchy() && m->enabled()) return m.get();
    return nullptr;
}

// An index outside the list counts as locked, so callers may pass `current` unchecked.
bool Menu::open(int index) const {
    return index >= 0 && index < static_cast<int>(unlockedLevel.size()) && unlockedLevel[static_cast<std::size_t>(index)];
}

void Menu::awake() {
    lists().emplace_back(this);
    waitEn = kTapDelaySeconds;
    switchColliders(false);
    findPictures();
    for (int i = 0; i < count(); ++i) tint(imgs, i, i == current ? on : off);
    // Everything starts locked; loadLevelSaves then opens the saved levels, and needs the lists
    // that findLocks fills. A multiplayer list keeps all flags false.
    unlockedLevel.assign(menuItems.size(), false);
    if (!multiplayer) {
        findLocks();
        loadLevelSaves();
    }
    setUpScroll();
    adoptCards();
    attachInput();
    if (!multiplayer) setPlayButton();
    showScores();
}

void Menu::onDestroy() {
    std::erase_if(lists(), [this](const Handle<Menu>& m) { return !m || m.get() == this; });
}

void Menu::findLocks() {
    locks.assign(menuItems.size(), {});
    pack.assign(menuItems.size(), {});
    for (int i = 0; i < count(); ++i) {
        const Handle<MenuItem>& item = menuItems[static_cast<std::size_t>(i)];
        if (!item) continue;
        if (Transform* lock = item->transform().find("LOCKLEVEL")) locks[static_cast<std::size_t>(i)] = &lock->gameObject();
        if (Transform* contents = item->transform().find("PACK")) pack[static_cast<std::size_t>(i)] = &contents->gameObject();
    }
}

void Menu::loadLevelSaves() {
    // The first level is marked open in the saves on every load, so a new player has one to start.
    keys::levelOpen(0).set();
    const int last = count() - 1;
    for (int k = 0; k < count(); ++k) {
        const Handle<MenuItem>& item = menuItems[static_cast<std::size_t>(k)];
        if (item) {
            auto* level = item->getComponent<LevelID>();
            if (!level) level = item->gameObject().addComponent<LevelID>();
            // id counts from 0 and id2 from 1; StartLevel uses both.
            level->id = k;
            level->id2 = k + 1;
        }
        if (keys::levelOpen(k).isSet()) {
            unlockedLevel[static_cast<std::size_t>(k)] = true;
            // Reaching the last card with no locked one before it means every level is open, so
            // the last is selected.
            if (k == last && !firstUnlocked) {
                current = k;
                startingMenuItem = k + 1;
                firstUnlocked = true;
                show(nextBTN, false);
                show(prevBTN, true);
            }
            continue;
        }
        // The first locked card puts the selection on the card before it: with 0 to 2 open and 3
        // locked, current is 2 and startingMenuItem, counted from 1, is 3. Later locked cards
        // leave that choice alone.
        if (!firstUnlocked) {
            current = k - 1;
            startingMenuItem = k;
            firstUnlocked = true;
            if (k - 1 > 0) {
                show(prevBTN, true);
                show(nextBTN, true);
            }
        }
        show(locks[static_cast<std::size_t>(k)], true);
        show(pack[static_cast<std::size_t>(k)], false);
    }
    tintCards(true);
}

void Menu::tintCards(bool creation) {
    for (int i = 0; i < count(); ++i) {
        if (multiplayer) {
            tint(imgs, i, i == current ? off : on);
            tint(bkg, i, i == current ? offBkg : onBkg);
        } else if (i == current) {
            const bool unlocked = open(i);
            // A locked selected card gets a black backing, except in the pass made at creation.
            tint(bkg, i, unlocked || creation ? offBkg : Color::black());
            tint(imgs, i, unlocked ? off : onBkgLocked);
        } else {
            tint(bkg, i, onBkg);
            // The other cards' pictures follow the selected card's lock, not their own.
            tint(imgs, i, open(current) ? on : onBkgLocked);
        }
    }
}

void Menu::update() {
    layOut();
    runTapDelay();
    tintCards(false);
}

void Menu::setPlayButton() {
    const bool unlocked = open(current);
    if (playBTN) playBTN->color = unlocked ? unlockedColor : lockedColor;
    if (playImg) playImg->sprite = unlocked ? unlockImg : lockImg;
}

void Menu::showButtons() {
    show(prevBTN, current > 0);
    show(nextBTN, current < count() - 1);
}

void Menu::clickNext() {
    // Leaving a card forwards means there is one behind it, so the back arrow returns before the
    // end check hides the forward one.
    show(prevBTN, true);
    if (current < count() - 1) ++current;
    if (current == count() - 1) show(nextBTN, false);
    slideTo(current);
    if (!multiplayer) setPlayButton();
}

void Menu::clickPrev() {
    show(nextBTN, true);
    if (current > 0) {
        --current;
        if (current == 0) show(prevBTN, false);
    } else {
        show(prevBTN, false);
    }
    slideTo(current);
    if (!multiplayer) setPlayButton();
}

void Menu::settledOn(int index) {
    // A swipe that settles on a card selects it, so the play button starts what is shown.
    current = index;
    showButtons();
    if (!multiplayer) setPlayButton();
}

void Menu::chooseCard(int index) {
    // A tap on the selected card starts it; a tap on another only slides there and selects it.
    if (index == current) {
        StartLevel();
        return;
    }
    if (index < 0 || index >= count()) return;
    slideTo(index);
    // Selection is updated at once rather than when the slide ends, so a second tap on the same
    // card already starts it.
    settledOn(index);
}

void Menu::StartLevel() {
    if (multiplayer) {
        // Hosting waits for the multiplayer lobby; until then the choice says so.
        show(multiplayerNotice, true);
        return;
    }
    // Locked levels stop here, whichever control asked for the start.
    if (!open(current)) return;
    const auto* level = menuItems[static_cast<std::size_t>(current)]
                            ? menuItems[static_cast<std::size_t>(current)]->getComponent<LevelID>()
                            : nullptr;
    if (!level || !menu) return;
    // The map number counts from 1 while the argument of PlayN is built on the index: card 2
    // stores 3 and passes levelPlus + 2. The number is stored before PlayN is called.
    Config::mapNumber = level->id2;
    menu->PlayN(levelPlus + level->id);
}

}  // namespace skid
