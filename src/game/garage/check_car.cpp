/*
 * Keeps the table of owned cars and reacts to the display car being touched. Waking fills the
 * table from stored purchases and the player's level; a contact then sets Config::car and shows
 * either the owner's buttons, a required level or a price offer. Buying, painting and the
 * main-spot swap all act on Config::car, so whatever set it last decides which car they affect.
 */
#include "game/garage/check_car.h"

#include <charconv>
#include <string>

#include "game/garage/garage_hooks.h"
#include "game/garage/main_menu.h"
#include "game/race/car_id.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"
#include "game/state/sfx_play.h"
#include "platform/debug.h"
#include "platform/physics.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

template <class T> bool inside(const std::vector<T>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size());
}
}  // namespace

// Accepts the prefix followed by a plain number from 1 to kFirstUniqueVehicle and returns it less
// one, so "Car1" gives 0 and "Car12" gives 11. A leading zero is refused, as in "Car07", which
// leaves one valid spelling per car.
int displayCarId(const std::string& name) {
    constexpr std::string_view prefix = "Car";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0')
        return -1;
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The end check refuses trailing characters: "Car3x" parses as 3 but stops before the x.
    if (error != std::errc() || end != last || number < 1 || number > kFirstUniqueVehicle) return -1;
    return number - 1;
}

bool checkCar::owned(int car) const { return inside(unlockedCars, car) && unlockedCars[car]; }

void checkCar::awake() {
    // Sized by priceCar, so the loop below can index it freely; whatever the table held before is
    // dropped.
    unlockedCars.assign(priceCar.size(), false);
    for (int i = 0; i < carCount(); ++i) {
        if (inside(levelPrice, i) && inside(isLevelUnlock, i) && isLevelUnlock[i] && LevelLine::levelN >= levelPrice[i]) {
            unlockedCars[i] = true;
            Debug::log("Unlock Car by Level " + levelText(levelPrice[i]));
        }
        // A stored purchase counts by itself, whatever level the car asks for.
        if (keys::unlockCar(i).isSet()) unlockedCars[i] = true;
    }
}

void checkCar::start() {
    show(priceObj, false);
    show(unlockObj, false);
}

void checkCar::onTriggerEnter(Collider& other) { contactBegins(other.gameObject()); }
void checkCar::onTriggerExit(Collider& other) { contactEnds(other.gameObject()); }

void checkCar::contactBegins(const GameObject& car) {
    if (!car.compareTag("Car")) return;
    // A tagged object whose name is no display car leaves the current car as it was, and the
    // buttons below are then for that one.
    if (const int id = displayCarId(car.name()); id >= 0) Config::car = id;
    const int c = Config::car;
    if (owned(c)) {
        showOwnedButtons(true);
        return;
    }
    // A car tied to a level shows only that level, without a price. This comes after the ownership
    // test, so a player who has reached the level gets the buttons instead.
    if (inside(isLevelUnlock, c) && isLevelUnlock[c] && inside(levelPrice, c)) {
        show(unlockLevel, true);
        if (requireLevel) requireLevel->text = levelText(levelPrice[c]);
        return;
    }
    show(unlockLevel, false);
    show(unlockBlock, true);
    if (priceText && inside(priceCar, c)) priceText->text = std::to_string(priceCar[c]);
    show(priceObj, true);
    show(unlockObj, true);
    if (priceTextGems && inside(gemsPrice, c)) priceTextGems->text = std::to_string(gemsPrice[c]);
    show(priceObjGems, true);
    show(unlockObjGems, true);
}

void checkCar::contactEnds(const GameObject& car) {
    if (!car.compareTag("Car")) return;
    show(unlockLevel, false);
    showOwnedButtons(false);
    show(unlockBlock, false);
    hideOffers();
}

bool checkCar::unlockCar() { return buy(false); }
bool checkCar::unlockCarGems() { return buy(true); }

bool checkCar::buy(bool withGems) {
    const int c = Config::car;
    const std::vector<int>& prices = withGems ? gemsPrice : priceCar;
    // Both tables are checked because gemsPrice is filled separately and may be shorter than the
    // catalogue.
    if (!inside(prices, c) || !inside(unlockedCars, c)) {
        Debug::logWarning("garage: car " + std::to_string(c) + " has no price in " + (withGems ? "gems" : "coins"));
        return false;
    }
    const keys::IntKey balance = withGems ? keys::gems() : keys::coins();
    // A balance that was never stored ends the purchase silently; one that is too small plays the
    // refusal sound.
    if (!balance.exists()) return false;
    const int price = prices[c];
    const int stored = balance.get();
    if (stored < price) {
        if (sfx) sfx->play(blockSFX);
        return false;
    }
    hideOffers();
    unlockedCars[c] = true;
    keys::unlockCar(c).set();
    showOwnedButtons(true);
    if (sfx) sfx->play(unlockSFX);
    balance.set(stored - price);
    // Tells the menu that this car may stay selected, since closing its car window returns to
    // latestOpened.
    if (menu) menu->latestOpened = c;
    return true;
}

void checkCar::goPaint() {
    // Only regular cars, with ids below kFirstUniqueVehicle, can enter paint mode.
    if (Config::car < kFirstUniqueVehicle && painter) painter->GoPaint(Config::car);
}

void checkCar::makeMain() {
    const int c = Config::car;
    const int m = mainCar;
    // Both cars are checked before either moves, so a missing one cannot leave the swap half done.
    if (!inside(cars, c) || !inside(cars, m) || !cars[c] || !cars[m]) return;
    Transform& current = *cars[c];
    Transform& onSpot = *cars[m];
    // The current car's pose is saved first because the next call overwrites it. If the current
    // car is already on the main spot, both references name one transform and it ends where it
    // began.
    posMain = current.position();
    rotMain = current.rotation();
    current.setPositionAndRotation(onSpot.position(), onSpot.rotation());
    onSpot.setPositionAndRotation(posMain, rotMain);
    mainCar = c;
    keys::mainCar().set(c);
}

void checkCar::preMake() {
    if (!keys::mainCar().exists()) return;
    // A stored id the catalogue does not know (an older save) keeps the current car.
    if (const int stored = keys::mainCar().get(); stored >= 0 && stored < carCount()) Config::car = stored;
}

void checkCar::showOwnedButtons(bool shown) {
    show(enter, shown);
    show(paint, shown);
    show(upgrade, shown);
}

void checkCar::hideOffers() {
    show(priceObj, false);
    show(unlockObj, false);
    show(priceObjGems, false);
    show(unlockObjGems, false);
}

}  // namespace skid
