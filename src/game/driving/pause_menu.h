// The map run's screen keeper on "PauseMenu": pauses and resumes the run, leaves for the garage
// or the menu, restarts, moves on to the next level, shows the race-complete screen, offers the
// garage pop-ups and brings a drowned car or walker back to the shore.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/race/mission_links.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/rewind.h"
#include "platform/vehicle.h"

namespace skid {

class DrowInWater;
class SelectCar;
class WaterPoints;
class sfxPlay;

/// The cross-promotion feed as the pause screen needs it: fresh banners when play goes on.
class PromoBanners : public Behaviour {
public:
    virtual void RefreshBanners(int feed, int slot) = 0;
};

class pauseMenu : public Behaviour, public MissionScreens {
public:
    /// Every way back to play runs the game at this time scale.
    static constexpr float kPlayTimeScale = 1.25f;
    /// Build indices the screens move to.
    static constexpr int kFirstMapScene = 2;
    static constexpr int kMenuScene = 4;  // "Garages": menu and garage
    static constexpr int kOldMapScene = 5;
    static constexpr int kLastMapScene = 8;
    /// Game seconds between the finish and the race-complete screen.
    static constexpr float kFinishScreenDelaySeconds = 1.25f;
    /// Game seconds of play in a map visit before a coins pop-up may show.
    static constexpr float kCoinsPopupAfterSeconds = 65.0f;
    /// The banner feed and slot refreshed on resume.
    static constexpr int kPromoFeed = 0, kPromoSlot = 1;

    static inline bool isPause = false;

    // --- screens ---
    /// Driving controls, in-car screen, pause screen, water screen.
    Handle<GameObject> controlsUI, carUI, pauseUI, UnWater;
    /// The two gameplay screens, hidden while drowning.
    Handle<GameObject> allUI, allUI2;
    Handle<GameObject> loadingScreen, gameOverUI;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> click;
    /// The pause screen's "Respawn" and "Menu" buttons, found at start in modes without respawning.
    Handle<GameObject> respBtn, menBtn;
    Handle<PromoBanners> promoBanners;

    // --- the run ---
    /// The player's car, set by the car loader.
    Handle<VehicleController> car;
    Handle<Rigidbody> carRigid;
    Handle<SelectCar> moveon;
    /// Held while paused; the scene's current one when unset.
    Handle<TimeRewindManager> timeRewind;
    /// The car's position and Euler angles when it was placed.
    Vec3 pos, rot;
    /// The pause was opened through the in-car pause button.
    bool pausoCar = false;

    // --- leaving for the menu ---
    /// A menu load is pending: `waitLoad` game seconds are counted down first.
    bool goLoad = false;
    float waitLoad = 0.0f;

    // --- race finish ---
    bool finishedRace = false;
    Handle<GameObject> completeRaceUI;
    /// The race-complete screen shows once `waitFinishTime` game seconds have run out.
    bool goWaitFinish = false;
    float waitFinishTime = 0.0f;

    // --- garage pop-ups ---
    /// A pop-up is on screen; no further ones are checked meanwhile.
    bool hasPopup = false;
    /// New-car pop-ups: shown flags (loaded at start) and the player levels that bring them.
    std::vector<bool> unlockedCarShow;
    std::vector<float> showAtLevel;
    /// Coins pop-ups: shown flags (loaded at start) and the stored coins that bring them.
    std::vector<bool> manyCreditsShow;
    std::vector<float> showAtCredits;
    /// Templates of the two pop-ups; they appear under `posPop`'s parent at its local position.
    std::string creditsPop, unlockCarPop;
    Handle<Transform> posPop;
    /// Game seconds of play counted towards the coins pop-up.
    float gameplayTime = 0.0f;
    /// A coins pop-up was shown in this map visit.
    bool showedThisPlay = false;

    // --- water recovery ---
    /// A drowning is in progress: the back key is ignored and the water step runs.
    bool waterLoading = false;
    /// Seconds the drowning screen shows before recovery, counted down from maxWaterWait.
    float waterWait = 3.0f;
    float maxWaterWait = 3.0f;
    /// The recovery's interstitial was requested.
    bool intShowed = false;
    Handle<DrowInWater> drowWwater;
    Handle<WaterPoints> waterPoints;
    Handle<VehicleCamera> camera;

    // --- buttons ---
    /// Pause button and back key.
    void pause();
    void resume();
    /// The in-car pause button: the pause screen without muting.
    void pauseCar();
    void Restart();
    /// Leave for the menu scene, opening the garage or the main menu there.
    void Garage();
    void Menu();
    /// Leave for the main menu through the delayed step.
    void MenuINIT();
    void nextLevel();

    /// Records where the car stands now, for a networked car handed over after start.
    void SetCarPos();
    /// The race controller's finish: the race-complete screen follows after a short delay.
    void PlayerFinishedRace() override;
    GameObject* raceCompleteScreen() const override { return completeRaceUI.get(); }

    /// Puts back the volumes a muting screen kept.
    static void restoreVolumes();

    void awake() override;
    void start() override;
    void update() override;

private:
    void leaveForMenu(bool openGarage);
    void clearScreens();
    void raceCompleteDelay();
    void delayedStep();
    void loadPopupFlags();
    void popupCheck();
    void spawnPopup(const std::string& templateName);
    void waterStep();
    void bringWalkerAshore();
    void bringCarAshore();
    void backKey();
    void playClick();
    TimeRewindManager* rewindClock() const;
    void setRewindEnabled(bool enabled) const;
    static void show(const Handle<GameObject>& object, bool visible);
};

}  // namespace skid
