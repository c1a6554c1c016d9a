// The car catalogue of the garage: which cars are owned, what the others cost, and the buttons
// beside the car the walking player touches.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class CarPainter;
class MainMenu;
class sfxPlay;

/// Sits on the car detector that walks with the player's figure. Every per-car array is indexed
/// by car id; `priceCar` gives the number of cars the catalogue knows.
class checkCar : public Behaviour {
public:
    std::vector<bool> unlockedCars;    // owned cars, filled at creation and by purchases
    std::vector<int> priceCar;         // coins
    std::vector<int> gemsPrice;        // gems
    std::vector<bool> isLevelUnlock;   // owned from a player level instead of bought in the hall
    std::vector<float> levelPrice;     // that level
    std::vector<Handle<Transform>> cars;  // the hall's display cars, for the main-spot swap
    int mainCar = 0;                   // car on the main display spot
    Vec3 posMain;                      // scratch of the swap
    Quat rotMain;

    Handle<GameObject> enter, paint, upgrade;  // buttons of an owned car
    Handle<GameObject> unlockBlock;            // holds the offer of a car not owned
    Handle<Text> priceText, priceTextGems;
    Handle<GameObject> priceObj, unlockObj, priceObjGems, unlockObjGems;
    Handle<GameObject> unlockLevel;            // shows the level a level-unlocked car needs
    Handle<Text> requireLevel;
    Handle<sfxPlay> sfx;
    std::shared_ptr<AudioClip> unlockSFX, blockSFX;
    Handle<MainMenu> menu;
    Handle<CarPainter> painter;

    /// Car `car` is owned; ids the catalogue does not know are not.
    bool owned(int car) const;
    int carCount() const { return static_cast<int>(priceCar.size()); }

    /// Builds the ownership table from the stored purchases and the player's level.
    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    /// The detector touches `car`: it becomes the current car and shows its buttons.
    void contactBegins(const GameObject& car);
    /// The detector leaves `car`: every button and offer is hidden; the current car stays.
    void contactEnds(const GameObject& car);

    /// Buys the current car with coins or with gems; true when it was bought.
    bool unlockCar();
    bool unlockCarGems();
    void goPaint();
    /// Moves the current car to the main display spot and stores it there.
    void makeMain();
    /// Makes the stored main-spot car the current car.
    void preMake();

private:
    bool buy(bool withGems);
    void showOwnedButtons(bool shown);
    void hideOffers();
};

/// The car id of a display car named "Car1".."Car16", or -1 for any other name.
int displayCarId(const std::string& name);

}  // namespace skid
