// The pause menu's ways out of the map run: restart, garage and menu, the next level, and the
// delayed steps that follow the finish or a networked exit.
#include "game/driving/pause_menu.h"

#include "game/race/stoptime.h"
#include "game/state/config.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
void hideFailedScreen() {
    if (GameObject* failed = GameObject::find("FailedUI")) failed->setActive(false);
}
}  // namespace

void pauseMenu::clearScreens() {
    hideFailedScreen();
    show(pauseUI, false);
    show(controlsUI, false);
    show(UnWater, false);
    show(completeRaceUI, false);
}

void pauseMenu::Restart() {
    playClick();
    Time::setTimeScale(kPlayTimeScale);
    stoptime::globalWork = true;
    clearScreens();
    restoreVolumes();
    SceneManager::loadScene(Config::isOld ? kOldMapScene : kFirstMapScene);
}

void pauseMenu::Garage() { leaveForMenu(true); }

void pauseMenu::Menu() { leaveForMenu(false); }

void pauseMenu::leaveForMenu(bool openGarage) {
    Ads::showInterstitial();
    // A networked run leaves on the next frame, through the delayed step.
    if (Config::multiplayer) {
        waitLoad = 0.0f;
        goLoad = true;
    }
    restoreVolumes();
    AudioListener::setPaused(true);
    playClick();
    Time::setTimeScale(kPlayTimeScale);
    clearScreens();
    Config::isGarage = openGarage;
    // A way back from a map, never the menu's first visit: no reward window in its way.
    Config::rewardShow = true;
    if (!Config::multiplayer) SceneManager::loadScene(kMenuScene);
}

void pauseMenu::MenuINIT() {
    Ads::showInterstitial();
    AudioListener::setPaused(true);
    playClick();
    Time::setTimeScale(kPlayTimeScale);
    clearScreens();
    Config::isGarage = false;
    waitLoad = 0.0f;
    goLoad = true;
}

void pauseMenu::nextLevel() {
    hideFailedScreen();
    show(pauseUI, false);
    show(controlsUI, false);
    show(UnWater, false);
    show(loadingScreen, true);
    Ads::showInterstitial();
    show(completeRaceUI, false);

    Config::isGarage = false;
    Config::mapNumber += 1;
    Config::mapMode = Config::mapMode > 1 ? 0 : Config::mapMode + 1;
    VehicleSettings::instance().profile = Config::mapMode == 1 ? HandlingProfile::Drift : HandlingProfile::Racing;

    const int current = SceneManager::activeSceneIndex();
    SceneManager::loadScene(current == kLastMapScene ? kFirstMapScene : current + 1);
}

void pauseMenu::PlayerFinishedRace() {
    waitFinishTime = kFinishScreenDelaySeconds;
    finishedRace = true;
    show(controlsUI, false);
    goWaitFinish = true;
}

void pauseMenu::raceCompleteDelay() {
    if (!goWaitFinish) return;
    if (waitFinishTime > 0.0f) {
        waitFinishTime -= Time::deltaTime();
        return;
    }
    goWaitFinish = false;
    show(completeRaceUI, true);
}

void pauseMenu::delayedStep() {
    if (!goLoad) return;
    if (waitLoad > 0.0f) {
        waitLoad -= Time::deltaTime();
        return;
    }
    SceneManager::loadScene(kMenuScene);
    goLoad = false;
}

}  // namespace skid
