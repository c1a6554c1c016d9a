// The menu's screen switches, the modes they start and the pending scene load.
#include <string>

#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "game/state/sfx_play.h"
#include "platform/ads.h"
#include "platform/debug.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/url_opener.h"

namespace skid {

namespace {
constexpr int kFreeRideMap = 2;
constexpr int kOldMap = 5;
constexpr int kRewardedAdCredits = 5000;

template <class T> bool inside(const std::vector<T>& table, int n) {
    return n >= 0 && n < static_cast<int>(table.size());
}
}  // namespace

void MainMenu::update() {
    if (!goLoad) return;
    if (waitLoad > 0.0f) {
        waitLoad -= Time::deltaTime();
        if (waitLoad > 0.0f) return;
    }
    goLoad = false;
    SceneManager::loadScene(Config::isOld ? kOldMap : Config::SelectedMap);
}

void MainMenu::closeRewardSreen() {
    show(rewardWindow, false);
    show(menuWindow, true);
}

void MainMenu::Continue() {
    play(nextWindowSfx);
    show(PreGameUI, false);
    show(menuUi, true);
}

// The game-type screen stands in for the main buttons rather than lying over them, so the keys
// and the back key reach one screen at a time.
void MainMenu::openType() {
    show(cam1, false);
    show(cam2, true);
    show(menuCanvas, false);
    show(typeMap, true);
    show(playerObject, false);
}

void MainMenu::closeType() {
    show(cam2, false);
    show(cam1, true);
    show(typeMap, false);
    show(menuCanvas, true);
    show(playerObject, true);
}

void MainMenu::openTypeSingle() {
    show(typeMap, false);
    show(TypeSingle, true);
}

void MainMenu::backTypeSingle() {
    show(TypeSingle, false);
    show(typeMap, true);
}

void MainMenu::openChoose(int n) {
    if (!inside(selectMap, n)) return;
    show(typeMap, false);
    show(selectMap[static_cast<std::size_t>(n)], true);
    selectedMap = n;
}

void MainMenu::closeChoose() {
    if (inside(selectMap, selectedMap)) show(selectMap[static_cast<std::size_t>(selectedMap)], false);
    show(typeMap, true);
}

void MainMenu::openStuntDrive() {
    show(chooseMenu, false);
    show(stuntDrive, true);
}

void MainMenu::closeStuntDrive() {
    show(stuntDrive, false);
    show(chooseMenu, true);
}

void MainMenu::clickRaceWindow(int n) {
    if (!inside(raceWindow, n)) return;
    show(menuCanvas, false);
    if (n == 0) show(TypeSingle, false);
    // From the game-type screen the race window replaces it as well.
    show(typeMap, false);
    show(raceWindow[static_cast<std::size_t>(n)], true);
    raceWindowN = n;
    play(clickSfx);
}

void MainMenu::clickRaceWindowCancel() {
    if (inside(raceWindow, raceWindowN)) show(raceWindow[static_cast<std::size_t>(raceWindowN)], false);
    show(cam2, false);
    show(cam1, true);
    show(playerObject, true);
    show(menuCanvas, true);
    play(clickSfx);
}

void MainMenu::Credits() {
    show(menuCanvas, false);
    show(creditsCanvas, true);
    play(clickSfx);
}

void MainMenu::backCredits() {
    show(creditsCanvas, false);
    show(menuCanvas, true);
    play(clickSfx);
}

void MainMenu::clickStory() {
    show(menuCanvas, false);
    show(story, true);
    play(clickSfx);
}

// The driver choice on the way in hid the whole menu window, not just the buttons.
void MainMenu::backStory() {
    show(story, false);
    show(menuUI, true);
    show(menuCanvas, true);
    play(clickSfx);
}

void MainMenu::goStory() {
    show(menuUI, false);
    show(story, true);
}

void MainMenu::selectPers() {
    show(menuUi, false);
    show(selectPersUi, true);
}

void MainMenu::selectedMan() { chooseDriver(true); }

void MainMenu::selectedWoman() { chooseDriver(false); }

// The choice screen goes with the menu panel, and stays down when the panel comes back.
void MainMenu::chooseDriver(bool man) {
    Config::isMan = man;
    show(selectPersUi, false);
    goStory();
}

void MainMenu::closefinefail() { show(fineAdd, false); }

void MainMenu::openPreGame() {
    play(clickSfx);
    show(menuWindow, false);
    show(PreGameUI, true);
}

void MainMenu::closePreGame() {
    play(clickSfx);
    show(PreGameUI, false);
    show(menuWindow, true);
}

void MainMenu::openGarage() {
    play(nextWindowSfx);
    show(menuWindow, false);
    show(menuUi, true);
}

void MainMenu::closeGarage() {
    play(nextWindowSfx);
    show(menuUi, false);
    show(menuWindow, true);
}

void MainMenu::PlayN(int n) {
    if (!inside(LevelN, n)) {
        Debug::logWarning("no map mode for level " + std::to_string(n));
        return;
    }
    Config::SelectedMap = kFreeRideMap;
    // The old map is a choice of its own, not a switch that later starts would inherit.
    Config::isOld = false;
    // Level runs would take the networked car; until a networked game can be hosted every run
    // drives the player's own car.
    Config::multiplayer = false;
    Config::mapMode = LevelN[static_cast<std::size_t>(n)];
    Config::freeRide = true;
    waitLoad = 0.0f;
    goLoad = true;
}

void MainMenu::PlayMap(int map) {
    Config::SelectedMap = map;
    Config::isOld = false;
    show(menuUI, false);
    // The story panel stands beside the menu panel, not in it.
    show(story, false);
    show(LoadingUI, true);
    play(startClip);
    goLoad = true;
}

void MainMenu::moregames() { UrlOpener::open(moreURL); }

void MainMenu::rateGame() { UrlOpener::open(rateURL); }

void MainMenu::clickFree() {
    if (!rewardedAvailable) {
        show(fineAdd, true);
        return;
    }
    Handle<MainMenu> alive(this);
    Ads::showRewarded([alive] {
        if (alive) alive->finsihRewardedAd();
    });
}

void MainMenu::finsihRewardedAd() {
    Config::credits += kRewardedAdCredits;
    Config::save();
}

}  // namespace skid
