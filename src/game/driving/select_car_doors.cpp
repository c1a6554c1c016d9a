// Getting out of the car being driven and into the own car or a car within reach.
#include "game/driving/car_users.h"
#include "game/driving/pause_menu.h"
#include "game/driving/select_car.h"
#include "game/race/car_id.h"
#include "game/race/stoptime.h"
#include "platform/rewind.h"
#include "platform/time.h"

namespace skid {

// Switches from driving to walking; ignored when already on foot or without a car. Whether car is
// the own car or a taken copy decides if the camera view is saved and if the copy is handed back.
void SelectCar::ExitCar() {
    if (!inCar || !car) return;
    auto* taker = dynamic_cast<CarTaker*>(checkCarDrive.get());
    const bool ownCar = firstCar == &car->gameObject();
    // Only the own car's view is remembered. Saving it for a taken car would overwrite defaultPos
    // with that car's table values, and placeCamera would then apply them to the own car.
    if (cam && ownCar) {
        defaultPos = {cam->height, cam->distance};
        ownCarCameraMode_ = cam->mode;
    }
    stoptime::returnStop = true;
    inCar = false;
    if (carControl) carControl->setActive(false);
    currentCar = car->getComponent<VehicleController>();
    if (currentCar) currentCar->setEnabled(false);
    car->gameObject().setLayer(layers::kDefault);
    const carID* id = car->getComponent<carID>();
    // Removing the recorder drops its recording with it; GoInCar adds a new one when the car has
    // none.
    if (id && id->isPlayerCar)
        if (auto* recorder = car->getComponent<RewindRecorder>()) GameObject::destroy(recorder);
    Transform& carT = car->transform();
    // The walker's place is worked out from the car's transform, so this has to happen before a
    // taken copy is returned below.
    if (playerSingle) {
        Transform& walker = playerSingle->transform();
        playerSingle->setActive(true);
        walker.setPositionAndRotation(carT.position() - carT.right() * kExitSideMeters, headingOnly(carT.rotation()));
        if (traffic) {
            // Clearing first makes the walker the one monitored transform, in place of the car
            // left behind.
            traffic->clearMonitored();
            traffic->addMonitored(walker);
        }
    }
    if (cam) cam->gameObject().setActive(false);
    if (carUI) carUI->setActive(false);
    if (!ownCar && taker) {
        taker->returnCarPrefab();
        // The copy is gone; the own car is the one the loader keeps.
        car = firstCar->getComponent<Rigidbody>();
        currentCar = firstCar->getComponent<VehicleController>();
    }
    if (playerUI) playerUI->setActive(true);
    if (playerControl) playerControl->setActive(true);
    if (playerCamera) playerCamera->setActive(true);
    Time::setTimeScale(kDrivingTimeScale);
}

// Returning true promises that car is set, and GoInCar uses it unchecked on that basis. That is
// why the taker's success alone is not enough.
bool SelectCar::chooseCarToEnter() {
    auto* taker = dynamic_cast<CarTaker*>(checkCarDrive.get());
    if (taker && taker->remakeCarPrefab() && car) return true;
    // Nothing in reach: the way back is the own car, wherever it stands.
    if (!firstCar) return false;
    car = firstCar->getComponent<Rigidbody>();
    currentCar = firstCar->getComponent<VehicleController>();
    return car.get() != nullptr;
}

// The own car gets back the mode, height and distance saved by ExitCar. A taken car is always
// shown in third person, with a place from the parked or the moving table.
void SelectCar::placeCamera(GameObject& carObject, CarTaker* taker) {
    if (!cam) return;
    cam->gameObject().setActive(true);
    cam->setTarget(&carObject);
    if (&carObject == firstCar.get() || !taker) {
        cam->mode = ownCarCameraMode_;
        cam->height = defaultPos.x;
        cam->distance = defaultPos.y;
        return;
    }
    const std::vector<Vec2>& table = taker->takenParked() ? camPosParked : camPos;
    const auto index = static_cast<std::size_t>(taker->takenCarNumber());
    // A car number past the end of the table falls back to defaultPos: number 5 in a table of
    // three does so. A negative number does too, as the cast turns it into a huge index.
    const Vec2 place = index < table.size() ? table[index] : defaultPos;
    cam->mode = VehicleCamera::Mode::ThirdPerson;
    cam->height = place.x;
    cam->distance = place.y;
}

void SelectCar::GoInCar() {
    if (inCar || !firstCar) return;
    // Chosen before any state changes, so a failure leaves the player walking with the on-foot
    // screen intact.
    if (!chooseCarToEnter()) return;
    GameObject& carObject = car->gameObject();
    inCar = true;
    if (playerControl) playerControl->setActive(false);
    if (carControl) carControl->setActive(true);
    if (playerUI) playerUI->setActive(false);
    if (carUI) carUI->setActive(true);
    if (playerCamera) playerCamera->setActive(false);
    if (playerSingle) playerSingle->setActive(false);
    carObject.setActive(true);
    carObject.setLayer(kDrivenCarLayer);
    placeCamera(carObject, dynamic_cast<CarTaker*>(checkCarDrive.get()));
    if (currentCar) currentCar->setEnabled(true);
    Time::setTimeScale(kDrivingTimeScale);
    if (traffic) {
        // The counterpart of ExitCar: monitoring moves from the walker to the car, which may not
        // be the one left earlier.
        traffic->clearMonitored();
        traffic->addMonitored(car->transform());
    }
    if (!car->getComponent<RewindRecorder>()) carObject.addComponent<RewindRecorder>();
    if (controls) controls->vehicle = currentCar;
    if (auto* stunts = dynamic_cast<DrivenCarUser*>(example.get())) stunts->useCar(car, currentCar);
    giveWheelsToScorer();
    if (pause) {
        pause->car = currentCar;
        pause->carRigid = car;
    }
    setNitro();
}

}  // namespace skid
