/*
 * Places the player's car on the map and wires it into the scene. In single player awake picks the
 * spawn point, loads the car and runs bindCar, which hands it to the camera, controls, scorer,
 * stunts, pause menu and mission controller; a networked car arrives through setPlayerCar and
 * takes the same route. Both set car first, because bindCar passes it on. update starts traffic
 * for a car that came late, runs the reset cooldown and shows or hides the call-car button.
 */
#include "game/driving/select_car.h"

#include <cmath>

#include "game/driving/car_model_parts.h"
#include "game/driving/car_users.h"
#include "game/driving/nitro.h"
#include "game/driving/pause_menu.h"
#include "game/race/car_id.h"
#include "game/race/cars_positions.h"
#include "game/race/player_position.h"
#include "game/race/waypoints.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/stored_skin.h"
#include "platform/debug.h"
#include "platform/resources.h"
#include "platform/rewind.h"
#include "platform/time.h"

namespace skid {

Quat SelectCar::headingOnly(Quat rotation) { return Quat::euler(0.0f, rotation.eulerAngles().y, 0.0f); }

namespace {
// Clears spin as well as travel, so a body moved to a new spot does not carry its old motion
// along.
void stopBody(Rigidbody& body) {
    body.setVelocity(Vec3::zero());
    body.setAngularVelocity(Vec3::zero());
}
}  // namespace

std::shared_ptr<Texture2D> SelectCar::readSkin(const std::string& key) { return readStoredSkin(key); }

void SelectCar::awake() {
    if (Config::lowTier) AiCount = kLowTierTraffic;
    // Applied after the low-tier count, so the override wins: on a low-tier device an override of
    // 20 gives 20 cars, not 50. Zero is a valid override, and a negative one means unset.
    if (Config::trafficOverride >= 0) AiCount = Config::trafficOverride;
    playerSingle = Config::isMan ? man : girl;
    // With four spawn points the valid map numbers are 0 to 3; 4, -1 or an empty slot falls back
    // to the first entry. An empty list leaves spawnPos null, and no car is loaded below.
    if (Config::mapNumber < 0 || Config::mapNumber >= static_cast<int>(spawnPoses.size()) ||
        !spawnPoses[static_cast<std::size_t>(Config::mapNumber)]) {
        Debug::logError("no spawn point " + std::to_string(Config::mapNumber) + " in this map; using the first");
        spawnPos = spawnPoses.empty() ? Handle<Transform>() : spawnPoses.front();
    } else {
        spawnPos = spawnPoses[static_cast<std::size_t>(Config::mapNumber)];
    }
    if (Config::multiplayer || !spawnPos) return;

    Vec3 position = spawnPos->position();
    if (Config::car == 16) position.y += 1.0f;
    GameObject* carObject =
        Resources::instantiate("car" + std::to_string(Config::car), position, spawnPos->rotation());
    if (!carObject) return;
    firstCar = carObject;
    car = carObject->getComponent<Rigidbody>();
    // Without a rigid body nothing is bound and car stays null, so start and update spawn no
    // traffic for it.
    if (!car) {
        Debug::logError("car" + std::to_string(Config::car) + " has no rigid body");
        return;
    }
    // One physics step's push, so the car rolls off its spawn point instead of standing; not on a
    // map whose start countdown holds it, where the push would slide it into the grid.
    if (!raceController || !raceController->waitAfterStart)
        car->addForce(carObject->transform().forward() * kLaunchForceNewtons, ForceMode::Force);
    if (Config::freeRide) setNitro();
    bindCar(*carObject);
    carObject->transform().setParent(&transform());
}

// Expects car to hold this object's rigid body already, since the pause menu, scorer and stunt
// controls receive it together with currentCar. Scene references that are unset are skipped, so a
// map needs only the components it uses.
void SelectCar::bindCar(GameObject& carObject) {
    currentCar = carObject.getComponent<VehicleController>();
    // Rewind works from the first moment on a map, not only after getting back in.
    if (!carObject.getComponent<RewindRecorder>()) carObject.addComponent<RewindRecorder>();
    carObject.setLayer(kDrivenCarLayer);
    if (Config::car < kFirstUniqueVehicle)
        if (Transform* body = carObject.transform().find("Chassis/body"))
            currentBody = body->gameObject().getComponent<MeshFilter>();
    // Must follow the lookup of currentBody, whose object carries the renderer that gets the skin.
    loadTextureCar();
    if (cam) cam->setTarget(&carObject);
    if (controls) controls->vehicle = currentCar;
    giveWheelsToScorer();
    if (pause) {
        pause->car = currentCar;
        pause->carRigid = car;
    }
    if (auto* stunts = dynamic_cast<DrivenCarUser*>(example.get())) stunts->useCar(car, currentCar);
    giveTrackerToRace(carObject);
}

void SelectCar::giveTrackerToRace(GameObject& carObject) {
    // Only a map with a mission ("AILevel") keeps a tracker.
    if (!raceController || !GameObject::find("AILevel")) return;
    // An existing tracker is reused so the car does not get a second one. resetOnRoute looks for
    // this same component on the car.
    auto* tracker = carObject.getComponent<playerPosition>();
    if (!tracker) tracker = carObject.addComponent<playerPosition>();
    raceController->playerPos = tracker;
    raceController->setPlayerValues();
}

void SelectCar::giveWheelsToScorer() {
    // Front left, front right, rear left, rear right, as the controller keeps them.
    if (!currentCar) return;
    if (auto* scorer = dynamic_cast<DrivenCarUser*>(drift.get())) scorer->useCar(car, currentCar);
}

// Does for a networked car what awake does for a local one, without spawning or pushing it.
// SetCarPos comes last, after bindCar has given the pause menu the car. Traffic follows from
// update if the car arrives after start.
void SelectCar::setPlayerCar(GameObject& carObject) {
    car = carObject.getComponent<Rigidbody>();
    bindCar(carObject);
    if (Config::freeRide) setNitro();
    if (pause) pause->SetCarPos();
}

void SelectCar::loadTextureCar() {
    if (Config::car >= kFirstUniqueVehicle || !currentBody) return;
    auto* renderer = currentBody->gameObject().getComponent<MeshRenderer>();
    Material* material = renderer ? renderer->material(0) : nullptr;
    if (!material) return;
    const int n = Config::car;
    std::shared_ptr<Texture2D> skin;
    // A saved skin takes priority over the preset; car 3 with nothing saved loads "scar3".
    if (keys::carSkinSaved(n).isSet())
        skin = readSkin(keys::carSkin(n).name);
    else
        skin = Resources::load<Texture2D>("scar" + std::to_string(n));
    material->setMainTexture(skin);
}

void SelectCar::setNitro() {
    if (!UseNitro) return;
    // The component is looked up on this object once and then kept. GoInCar calls this again after
    // each change of car.
    if (!nitrous) nitrous = getComponent<nitro>();
    if (!nitrous) return;
    nitrous->moveOn = this;
    nitrous->FindNitro();
}

// A car loaded in awake gets its traffic here; the flag keeps update from requesting a second
// batch.
void SelectCar::start() {
    if (car) {
        setTraffic(car->transform());
        trafficSeted = true;
    }
}

void SelectCar::setTraffic(Transform& player) {
    if (!traffic) return;
    traffic->addMonitored(player);
    traffic->setActiveMap(0);
    // The player is monitored and the map made active before the first request. A count of zero or
    // less requests nothing.
    for (int i = 0; i < AiCount; ++i) traffic->spawnRandomVehicle();
}

void SelectCar::update() {
    updateCallCarButton();
    if (!trafficSeted && car) {
        setTraffic(car->transform());
        trafficSeted = true;
    }
    if (cantReset && car) {
        waitReset -= Time::deltaTime();
        if (waitReset <= 0.0f) cantReset = false;
    }
}

// Free ride resets at any speed and on the spot. Other modes demand a slow car and prefer a place
// on the route, lifting the car where it stands only when resetOnRoute finds none. Each successful
// reset starts a cooldown, during which further calls are ignored.
void SelectCar::ResetCar() {
    if (!car || cantReset) return;
    Transform& t = car->transform();
    if (Config::freeRide) {
        Debug::log("RESET CAR");
        stopBody(*car);
        // The lift gives a tilted car room to come level: one at height 0.5 m ends at 1.6 m, with
        // its heading kept and pitch and roll at 0.
        t.setPositionAndRotation(t.position() + Vec3::up() * kResetLiftMeters, headingOnly(t.rotation()));
        if (currentCar && !Config::multiplayer) currentCar->repair();
        spoilerCar::fitChosen();
        cantReset = true;
        waitReset = kFreeRideResetCooldownSeconds;
        return;
    }
    // 14 m/s is about 50 km/h. A refusal returns before the cooldown is set, so the player can try
    // again as soon as the car has slowed.
    if (car->velocity().magnitude() > kRaceResetMaxSpeed) return;
    stopBody(*car);
    if (!resetOnRoute(t)) {
        if (currentCar) currentCar->repair();
        t.setPositionAndRotation(t.position() + Vec3::up() * kResetLiftMeters, headingOnly(t.rotation()));
    }
    cantReset = true;
    waitReset = kRaceResetCooldownSeconds;
}

bool SelectCar::resetOnRoute(Transform& t) {
    const auto* tracker = car->getComponent<playerPosition>();
    if (!tracker) return false;
    // Near the start the waypoint behind may lie across the start line.
    const Waypoint* behind = tracker->nWay > 3 && tracker->wayHolder ? tracker->wayHolder->at(tracker->nWay - 1) : nullptr;
    // With nWay 4 the car goes to waypoint 3; with nWay 3 or less, no holder or a null waypoint,
    // the start object is used instead. If that is absent too, the caller gets false and the car
    // has not been moved.
    GameObject* start = behind ? nullptr : GameObject::find("SPAWNPOS");
    const Transform* spot = behind ? &behind->transform() : start ? &start->transform() : nullptr;
    if (!spot) return false;
    t.setPositionAndRotation(spot->position() + Vec3::up() * kResetLiftMeters, headingOnly(spot->rotation()));
    return true;
}

void SelectCar::updateCallCarButton() {
    if (!playerSingle || !firstCar || inCar || !doorToCarMove) return;
    // The call-car button gives way while the door prompt is showing, whatever the distance.
    if (doorPlayer && doorPlayer->activeSelf()) {
        doorToCarMove->setActive(false);
        return;
    }
    const float d = Vec3::distance(playerSingle->transform().position(), firstCar->transform().position());
    doorToCarMove->setActive(d > kCallCarDistance);
}

void SelectCar::stopOwnCar() {
    Rigidbody* body = firstCar ? firstCar->getComponent<Rigidbody>() : nullptr;
    if (!body) return;
    stopBody(*body);
    // Sleeping lets the stopped body rest until physics wakes it.
    body->sleep();
}

void SelectCar::moveCarToPlayer() {
    if (!firstCar || !playerSingle) return;
    stopOwnCar();
    Transform& walker = playerSingle->transform();
    Transform& own = firstCar->transform();
    // One metre to the right and one ahead puts the car about 1.4 m from the walker, diagonally.
    // It keeps its own heading rather than taking the walker's.
    own.setPositionAndRotation(walker.position() + walker.right() + walker.forward(), headingOnly(own.rotation()));
}

void SelectCar::moveToCar() {
    if (!firstCar || !playerSingle) return;
    stopOwnCar();
    Transform& own = firstCar->transform();
    // The same spot beside the car that ExitCar uses, so walking resumes where it would after
    // getting out.
    playerSingle->transform().setPositionAndRotation(own.position() - own.right() * kExitSideMeters,
                                                     headingOnly(own.rotation()));
}

}  // namespace skid
