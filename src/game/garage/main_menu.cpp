/*
 * Drives the garage menu: its windows, the choice of car and the start of a free ride. Config::car
 * is the car on show, while latestOpened remembers the last owned one, so a player may look at
 * locked cars but falls back to an owned one on closing the window or driving off. Waking restores
 * the stored choice before start opens the first window. Ownership and purchases are left to the
 * check object, and the disc and spoiler selectors supply the meshes passed on through Config.
 */
#include "game/garage/main_menu.h"

#include <string>

#include "game/garage/check_car.h"
#include "game/garage/garage_hooks.h"
#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/sfx_play.h"
#include "platform/input.h"

namespace skid {

namespace {
// Returns null outside the table, which lets callers test the index and reach the element in one
// step.
template <class T> const T* at(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
}
}  // namespace

void MainMenu::awake() {
    instance = this;
    // A load pending in an earlier menu went with its scene.
    goLoad = false;
    // The car last chosen for driving comes first; the main-spot car is used only when no choice
    // was ever stored.
    if (keys::playerCarSelect().exists())
        Config::car = keys::playerCarSelect().get();
    else if (check)
        check->preMake();
    // A stored id beyond the cars of this version (a damaged save) is the first car.
    if (!playerCar.empty() && !at(playerCar, Config::car)) Config::car = 0;
    showCar(Config::car, true);
    // A driving or walking map run registered these; the menu starts with none.
    for (const char* axis : {"Analog X", "Analog Y", "Horizontal", "Vertical"}) Input::removeAxis(axis);
    for (const char* button : {"Jump", "Sprint"}) Input::removeButton(button);
    AudioListener::setPaused(false);
}

void MainMenu::start() {
    // Closing the window without seeing an owned car keeps the stored choice.
    if (owned(Config::car)) latestOpened = Config::car;
    // The reward window takes the place of the menu this time; the flag is set so that a later
    // start goes on to the windows below.
    if (!Config::rewardShow) {
        show(rewardWindow, true);
        Config::rewardShow = true;
        return;
    }
    // Back from a map through the pause screen's garage button: straight to the cars.
    if (Config::isGarage)
        openSelectCar();
    else
        show(menuWindow, true);
}

void MainMenu::openCastomization() {
    show(menuUi, false);
    show(castomization, true);
    play(clickSfx);
}

void MainMenu::closeCastomization() {
    show(castomization, false);
    show(menuUi, true);
    play(clickSfx);
}

void MainMenu::openSelectSpoiler() {
    show(spoilerCam, true);
    show(castomization, false);
    show(spoilerUI, true);
    play(clickSfx);
}

void MainMenu::closeSelectSpoiler() {
    show(spoilerCam, false);
    play(clickSfx);
    show(spoilerUI, false);
    show(castomization, true);
}

void MainMenu::openSelectCar() {
    if (uniqueVehicle) uniqueVehicle->text.clear();
    play(nextWindowSfx);
    show(menuUi, false);
    show(selectCar, true);
    const int c = Config::car;
    // Ids from kFirstUniqueVehicle up are unique vehicles and carry a label; the text was cleared
    // above, so regular cars show none.
    if (c >= kFirstUniqueVehicle && uniqueVehicle) uniqueVehicle->text = kUniqueVehicleText;
    colourBox(c, true);
    if (owned(c)) latestOpened = c;
}

void MainMenu::browse(int step) {
    const int n = static_cast<int>(playerCar.size());
    if (n == 0) return;
    if (uniqueVehicle) uniqueVehicle->text.clear();
    play(changeSfx);
    // The old car's box and model are reset while Config::car still names it.
    colourBox(Config::car, false);
    showCar(Config::car, false);
    int c = Config::car + step;
    // Wraps at both ends: with 16 cars, a step forward from 15 gives 0 and a step back from 0
    // gives 15.
    if (c >= n) c = 0;
    if (c < 0) c = n - 1;
    Config::car = c;
    if (c >= kFirstUniqueVehicle && uniqueVehicle) uniqueVehicle->text = kUniqueVehicleText;
    colourBox(c, true);
    showCar(c, true);
    if (owned(c)) {
        show(unlockCar, false);
        show(priceCar, false);
        // Only owned cars are remembered, so paging on to a locked car leaves the fallback as it
        // was.
        latestOpened = c;
        return;
    }
    show(unlockCar, true);
    show(priceCar, true);
    const int* price = check ? at(check->priceCar, c) : nullptr;
    if (priceCarText && price) priceCarText->text = std::to_string(*price);
}

void MainMenu::BuyCar() {
    // The purchase itself reports failure, for example too few coins, and the offer then stays on
    // screen.
    if (!check || !check->unlockCar()) return;
    show(unlockCar, false);
    show(priceCar, false);
}

void MainMenu::closeSelectCar() {
    const int c = Config::car;
    if (uniqueVehicle) uniqueVehicle->text.clear();
    play(nextWindowSfx);
    colourBox(c, false);
    show(selectCar, false);
    show(menuUi, true);
    // Hiding comes before showing because both may be the same car, which must end up visible.
    showCar(c, false);
    showCar(latestOpened, true);
    // Has to precede selectForDriving, which stores Config::car; otherwise a locked car on show
    // would be saved as the choice.
    Config::car = latestOpened;
    selectForDriving();
}

void MainMenu::selectForDriving() {
    // Stored so that awake finds this car again the next time the menu loads.
    keys::playerCarSelect().set(Config::car);
    if (selectDisc) Config::discMesh = selectDisc->discMesh(keys::playerCarDiscs(Config::car).get());
}

void MainMenu::driveCurrentCar() {
    // A locked car does nothing here, whereas FreeRide called directly switches to the last owned
    // one.
    if (!owned(Config::car)) return;
    selectForDriving();
    FreeRide();
}

void MainMenu::FreeRide() { startFreeRide(false); }

void MainMenu::oldMap() { startFreeRide(true); }

void MainMenu::startFreeRide(bool old) {
    // The car on show may be locked, so the ride takes the last owned one; the disc and spoiler
    // lookups below depend on this being settled.
    if (!owned(Config::car)) Config::car = latestOpened;
    // Unique vehicles skip both selectors, leaving the disc and spoiler values in Config as they
    // were.
    if (Config::car < kFirstUniqueVehicle && selectDisc) {
        Config::discMesh = selectDisc->discMesh(keys::playerCarDiscs(Config::car).get());
        Config::currentDiscColor = selectDisc->discColor(Config::car);
    }
    // The car driven off may not be the one the spoiler selector started on.
    if (Config::car < kFirstUniqueVehicle && selectSpoiler)
        Config::currentSpoiler = selectSpoiler->spoilerMesh(keys::playerCarSpoilers(Config::car).get());
    PlayN(kFreeRideLevel);
    Config::isOld = old;
}

void MainMenu::colourBox(int car, bool shown) {
    const Handle<UiImage>* box = at(nCarBox, car);
    if (!box || !*box) return;
    // Unique vehicles have their own pair of open and locked colours.
    const bool unique = car >= kFirstUniqueVehicle;
    (*box)->color = shown ? (unique ? openCarUnique : openCar) : (unique ? lockCarUnique : lockCar);
}

void MainMenu::showCar(int car, bool shown) {
    if (const Handle<GameObject>* model = at(playerCar, car)) show(*model, shown);
}

void MainMenu::play(const std::shared_ptr<AudioClip>& clip) {
    if (sfx) sfx->play(clip);
}

// Without a catalogue no car counts as owned.
bool MainMenu::owned(int car) const { return check && check->owned(car); }

}  // namespace skid
