// Puts the player's car into the map and hands it to the map's other components; lets the
// player get out, walk, get back in or take another car, and reset a stuck car.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/lane_traffic.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace skid {

class CarsPositions;
class nitro;
class pauseMenu;
class OnFootCharacter;
class CarTaker;

/// The one car loader of a map scene, on the object "MoveOn".
class SelectCar : public Behaviour {
public:
    /// Traffic cars requested at start; forced to this on the low graphics profile.
    static constexpr int kLowTierTraffic = 50;
    /// Forward push given to a freshly placed car, N for one physics step.
    static constexpr float kLaunchForceNewtons = 990000.0f;
    static constexpr float kResetLiftMeters = 1.1f;
    static constexpr float kFreeRideResetCooldownSeconds = 1.5f;
    static constexpr float kRaceResetCooldownSeconds = 3.0f;
    /// Resets are refused above this speed outside free ride, m/s.
    static constexpr float kRaceResetMaxSpeed = 14.0f;
    /// The call-car button appears beyond this distance from the own car, m.
    static constexpr float kCallCarDistance = 25.0f;
    /// The walker stands this far to the car's left when getting out, m.
    static constexpr float kExitSideMeters = 1.5f;
    /// Time scale of driving, set again whenever the player gets in or out.
    static constexpr float kDrivingTimeScale = 1.25f;

    // --- scene references ---
    std::vector<Handle<Transform>> spawnPoses;
    Handle<VehicleCamera> cam;
    Handle<pauseMenu> pause;
    /// The map's mission controller, told which tracker is the player's; none in free ride.
    Handle<CarsPositions> raceController;
    Handle<LaneTrafficManager> traffic;
    /// The on-screen and keyboard controls, given the car being driven.
    Handle<VehicleControlPanel> controls;
    /// The drift scorer, given the driven car's wheels (a DrivenCarUser).
    Handle<Behaviour> drift;
    /// The stunt controls, given the car being driven (a DrivenCarUser).
    Handle<Behaviour> example;
    int AiCount = 0;
    bool UseNitro = true;
    Handle<GameObject> playerControl, carControl, playerUI, carUI;
    Handle<GameObject> man, girl;
    Handle<GameObject> playerCamera;  // on-foot orbit camera object
    Handle<GameObject> doorPlayer, doorToCarMove;
    /// Camera height and distance for the own car, kept while walking.
    Vec2 defaultPos{2.2f, 6.0f};
    /// Swaps traffic and parked cars in reach for drivable copies (a CarTaker).
    Handle<Behaviour> checkCarDrive;
    /// Camera height and distance per car number of a taken car, moving or parked.
    std::vector<Vec2> camPos, camPosParked;

    // --- runtime state read by other components ---
    Handle<GameObject> firstCar;
    Handle<Transform> spawnPos;
    Handle<Rigidbody> car;
    Handle<VehicleController> currentCar;
    Handle<MeshFilter> currentBody;
    Handle<GameObject> playerSingle;
    Handle<nitro> nitrous;
    bool inCar = true;
    bool cantReset = false;
    float waitReset = 0.0f;
    bool trafficSeted = false;

    void awake() override;
    void start() override;
    void update() override;

    /// The networked path: the multiplayer layer hands over the local player's car.
    void setPlayerCar(GameObject& carObject);
    void ResetCar();
    void ExitCar();
    void GoInCar();
    /// Brings the own car next to the walker / the walker next to the own car.
    void moveCarToPlayer();
    void moveToCar();
    void setNitro();
    void setTraffic(Transform& player);
    /// Puts the saved skin (or the preset one) on the body of cars 0-15.
    void loadTextureCar();
    /// The stored skin under `key` as a texture, or null when empty or unreadable.
    static std::shared_ptr<Texture2D> readSkin(const std::string& key);

private:
    void bindCar(GameObject& carObject);
    void giveTrackerToRace(GameObject& carObject);
    /// Race maps: back on the route behind the car, or at "SPAWNPOS" near the start.
    bool resetOnRoute(Transform& t);
    void giveWheelsToScorer();
    void updateCallCarButton();
    void stopOwnCar();
    /// Only the heading of `rotation`: pitch and roll 0.
    static Quat headingOnly(Quat rotation);
    /// Makes the car to get into `car`: a car within reach, else the own car.
    bool chooseCarToEnter();
    void placeCamera(GameObject& carObject, CarTaker* taker);

    VehicleCamera::Mode ownCarCameraMode_ = VehicleCamera::Mode::ThirdPerson;
};

}  // namespace skid
