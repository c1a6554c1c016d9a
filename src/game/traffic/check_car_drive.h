// The walking figure's reach: which cars are close enough to get into, and the swap of a
// traffic or parked car for a drivable copy of it.
#pragma once

#include <vector>

#include "game/driving/car_users.h"
#include "platform/object.h"

namespace skid {

class SelectCar;

/// On the figure's reach trigger.
class CheckCarDrive : public Behaviour, public CarTaker {
public:
    /// Resource names of the drivable copies: these followed by the car number.
    static constexpr const char* kTrafficResource = "traffic";
    static constexpr const char* kParkedResource = "parked";
    /// A parked car's model lies this many degrees pitched relative to its drivable copy.
    static constexpr float kParkedPitchDegrees = 90.0f;

    /// Cars within reach, the latest last.
    std::vector<Handle<GameObject>> itemsInTrigger;
    /// The car to take: the one that came into reach last.
    Handle<GameObject> selectCarPrefab;
    int currentCar = 0;
    /// The get-in button.
    Handle<GameObject> DoorBtn;
    Handle<SelectCar> moveon;
    /// The scene car that was taken, and the drivable car in use.
    Handle<GameObject> savedPrefab;
    Handle<GameObject> car;
    bool isParkedCar = false, isPlayerCar = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool remakeCarPrefab() override;
    void returnCarPrefab() override;
    int takenCarNumber() const override { return currentCar; }
    bool takenParked() const override { return isParkedCar; }
    bool takenOwnCar() const override { return isPlayerCar; }

private:
    void add(GameObject& carObject);
    void remove(GameObject& carObject);
    void select(GameObject* carObject);
    /// The spawner lets go of a traffic car the player takes: its place goes to a new car.
    static void leaveTraffic(GameObject& carObject);
};

}  // namespace skid
