// The level list: a swipe menu of level cards with locks from the saved level flags, next and
// previous buttons, and a play button that starts the current card's level through the main
// menu. The multiplayer host's level choice is the same list without locks.
#pragma once

#include <memory>

#include "game/menu/swipe_menu.h"

namespace skid {

class MainMenu;

class Menu : public SwipeMenu {
public:
    // --- settings (scene values) ---
    int current = 0;  // the selected card
    Handle<GameObject> nextBTN, prevBTN;
    Handle<UiImage> playBTN, playImg;
    Color unlockedColor = Color::white(), lockedColor = Color::white();
    std::shared_ptr<Sprite> unlockImg, lockImg;
    int levelPlus = 0;
    Handle<MainMenu> menu;
    bool multiplayer = false;
    /// Shown when a multiplayer level is chosen while there is no lobby to host it.
    Handle<GameObject> multiplayerNotice;

    // --- state ---
    /// Per card: its "LOCKLEVEL" and "PACK" children, found at creation.
    std::vector<Handle<GameObject>> locks, pack;
    std::vector<bool> unlockedLevel;
    bool firstUnlocked = false;

    /// The first active level list of the scene, looked up afresh on every call.
    static Menu* instance();

    void clickNext();
    void clickPrev();
    void StartLevel();
    /// A card's own click: the current card plays, another one becomes current.
    void chooseCard(int index);

    void awake() override;
    void update() override;
    void onDestroy() override;

protected:
    SwipeMenu* driven() override { return instance(); }
    void settledOn(int index) override;

private:
    void loadLevelSaves();
    void findLocks();
    void setPlayButton();
    void showButtons();
    void tintCards(bool creation);
    bool open(int index) const;
};

}  // namespace skid
