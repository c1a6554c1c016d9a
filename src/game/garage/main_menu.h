// The menu of the "Garages" scene: its screens and the modes they start (main_menu_flow.cpp),
// and the garage's side of it: the customisation and spoiler screens and the car selection
// window with its strip of boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class checkCar;
class sfxPlay;
class SpoilerDesigns;
class WheelDesigns;

class MainMenu : public Behaviour {
public:
    // --- the menu's screens, each shown or hidden whole ---
    Handle<GameObject> rewardWindow;   // shown on the first visit in a process
    Handle<GameObject> menuWindow;     // the main menu, on later visits and after the reward window
    /// The panel the story and its loading screen replace; the story panel lies beside it, not in it.
    Handle<GameObject> menuUI;
    Handle<GameObject> menuCanvas;     // the main buttons
    Handle<GameObject> creditsCanvas, story, LoadingUI;
    Handle<GameObject> typeMap, TypeSingle;  // game type; single-player modes
    std::vector<Handle<GameObject>> selectMap;   // map-choice panels, one open at a time
    std::vector<Handle<GameObject>> raceWindow;  // race windows, one open at a time
    Handle<GameObject> chooseMenu, stuntDrive;
    Handle<GameObject> PreGameUI, selectPersUi, fineAdd;
    Handle<GameObject> cam1, cam2;     // the showroom camera; the one behind the game-type screen
    Handle<GameObject> playerObject;   // hidden while the game-type screen is up
    std::shared_ptr<AudioClip> startClip;  // a map is starting

    // --- scene values ---
    /// Seconds before a story map loads; not reset, so later story starts load at once.
    float waitLoad = 0.0f;
    std::string moreURL, rateURL;  // the maker's other games; this game's store page
    /// The map mode of each level number PlayN takes; free ride is number 30.
    std::vector<int> LevelN;
    /// The platform shows real rewarded adverts. The desktop build has no advert network, and its
    /// stand-in would pay every press.
    bool rewardedAvailable = false;

    int selectedMap = 0;  // the open map-choice panel
    int raceWindowN = 0;  // the open race window

    static constexpr int kFreeRideLevel = 30;
    /// A scene load is pending; the exit screen ignores the back key meanwhile.
    static inline bool goLoad = false;
    static inline Handle<MainMenu> instance;

    Handle<GameObject> selectCar;      // the car selection window
    Handle<GameObject> menuUi;         // the panel the window and the customisation screen replace
    Handle<GameObject> castomization;  // wheels, spoiler and colour entries
    Handle<GameObject> spoilerUI, spoilerCam;
    /// Showroom car per car id; its length bounds the browsing.
    std::vector<Handle<GameObject>> playerCar;
    /// Selection box per car id in the window's strip.
    std::vector<Handle<UiImage>> nCarBox;
    Color openCar, openCarUnique;  // box of the car shown (regular, unique vehicle)
    Color lockCar, lockCarUnique;  // boxes of the cars not shown
    Handle<Text> uniqueVehicle;    // "#UNIQUE VEHICLE" while a unique vehicle is shown
    Handle<GameObject> unlockCar, priceCar;  // the window's buy button and coin price panel
    Handle<Text> priceCarText;
    /// The last owned car shown in the window or bought: the car closing the window selects.
    int latestOpened = 0;
    Handle<checkCar> check;
    Handle<WheelDesigns> selectDisc;
    Handle<SpoilerDesigns> selectSpoiler;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> changeSfx, clickSfx, nextWindowSfx;

    static constexpr const char* kUniqueVehicleText = "#UNIQUE VEHICLE";

    /// Takes the stored car choice (or the main-spot car when none was stored) and shows it;
    /// drops the driving controls a map run registered and lifts the audio pause.
    void awake() override;
    /// The reward window on the first visit in a process; later the main menu, or the car
    /// window when the player came back through the pause screen's garage button.
    void start() override;
    /// The pending scene load.
    void update() override;

    // --- screen switches ---
    void closeRewardSreen();
    void Continue();
    void openType();
    void closeType();
    void openTypeSingle();
    void backTypeSingle();
    void openChoose(int n);
    void closeChoose();
    void openStuntDrive();
    void closeStuntDrive();
    void clickRaceWindow(int n);
    void clickRaceWindowCancel();
    void Credits();
    void backCredits();
    void clickStory();
    void goStory();
    void selectPers();
    void selectedMan();
    void selectedWoman();
    void closefinefail();
    /// The pre-game card in place of the menu window, and back; its Continue leads into the hall.
    void openPreGame();
    void closePreGame();
    /// The hall panel from the main menu, and back.
    void openGarage();
    void closeGarage();

    // --- mode choices ---
    void playEasy() { show(story, false); }
    void playNormal() { show(story, false); }
    void playHard() { show(story, false); }
    void playImpossible() { show(story, false); }
    void Play1() { PlayMap(3); }
    void Play2() { PlayMap(5); }
    void Play3() { PlayMap(6); }
    /// A level map by build index behind the loading screen, after the rest of `waitLoad`.
    void PlayMap(int map);
    /// From the story panel back to the main buttons.
    void backStory();
    /// A map run of level number n in the free-ride world, loaded at the next frame.
    void PlayN(int n);
    void oldMap();
    void moregames();
    void rateGame();
    /// A rewarded advert whose reward is finsihRewardedAd; without rewarded adverts, the notice
    /// `fineAdd` says none can be shown.
    void clickFree();
    void finsihRewardedAd();

    void openCastomization();
    void closeCastomization();
    void openSelectSpoiler();
    void closeSelectSpoiler();
    void openSelectCar();
    void NextCar() { browse(+1); }
    void prevCar() { browse(-1); }
    void BuyCar();
    void closeSelectCar();
    /// The free-ride world with the current car: its wheels and wing go with it, and a car that
    /// is not owned is never driven (the last owned car seen is).
    void FreeRide();
    /// Selects the current car as closing the window does, then drives it off.
    void driveCurrentCar();

    static void show(const Handle<GameObject>& object, bool shown) {
        if (object) object->setActive(shown);
    }

private:
    void startFreeRide(bool old);
    void chooseDriver(bool man);
    void browse(int step);
    void colourBox(int car, bool shown);
    void showCar(int car, bool shown);
    void play(const std::shared_ptr<AudioClip>& clip);
    bool owned(int car) const;
    void selectForDriving();
};

}  // namespace skid
