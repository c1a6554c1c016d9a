// The garage's side of the menu: the customisation and spoiler screens, the car selection
// window with its strip of boxes, and the start of a free ride from the garage.
#pragma once

#include <memory>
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

    /// Takes the stored car choice (or the main-spot car when none was stored) and shows it.
    void awake() override;
    /// The window starts from the stored choice when that car is owned, and opens at once when
    /// the player came back through the pause screen's garage button.
    void start() override;

    void openCastomization();
    void closeCastomization();
    void openSelectSpoiler();
    void closeSelectSpoiler();
    void openSelectCar();
    void NextCar() { browse(+1); }
    void prevCar() { browse(-1); }
    void BuyCar();
    void closeSelectCar();
    /// Drives the current car in the garage off to a free ride: its wheels go with it, and a
    /// car that is not owned is never driven (the last owned car seen is).
    void FreeRide();

    /// The map mode of each level number PlayN takes.
    std::vector<int> LevelN;
    /// A scene load is pending.
    static inline bool goLoad = false;
    /// Starts a map run with level number `n` in the free-ride world.
    void PlayN(int n);
    /// Selects the current car as closing the window does, then drives it off.
    void driveCurrentCar();

private:
    void browse(int step);
    void colourBox(int car, bool shown);
    void showCar(int car, bool shown);
    void play(const std::shared_ptr<AudioClip>& clip);
    bool owned(int car) const;
    void selectForDriving();
};

}  // namespace skid
