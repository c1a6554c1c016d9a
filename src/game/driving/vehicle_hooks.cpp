#include "game/driving/vehicle_hooks.h"

#include "game/driving/nitro.h"
#include "game/race/ai_driver.h"
#include "game/race/car_id.h"
#include "game/driving/drift_events.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/render.h"

namespace skid {

namespace {
// Statistics of the upgrade screens.
constexpr int kEngineStat = 0;
constexpr int kTopSpeedStat = 1;
constexpr int kGripStat = 2;
constexpr int kBoostStat = 4;
// Engine torque per engine level, percent, and the share of it the launch limit gets.
constexpr float kEngineGainPerLevel = 6.0f;
constexpr float kLaunchShareOfEngineGain = 0.5f;
constexpr float kGripShareOfEngineGain = 0.4f;

void fitDiscs(VehicleController& car) {
    if (!Config::discMesh) return;  // nothing chosen in the garage: keep the car's own discs
    for (auto& wheel : car.wheels()) {
        if (!wheel || !wheel->wheelModel) continue;
        Transform* disc = wheel->wheelModel->transform().child(0);
        if (!disc) continue;
        if (auto* filter = disc->gameObject().getComponent<MeshFilter>()) filter->mesh = Config::discMesh;
        if (auto* renderer = disc->gameObject().getComponent<MeshRenderer>())
            if (Material* m = renderer->material(0)) m->setColor(Config::currentDiscColor);
    }
}
}  // namespace

void applyUpgrades(VehicleController& car) {
    const auto level = [&](int stat) { return stat < static_cast<int>(car.stats.size()) ? car.stats[stat] : 1; };
    if (level(kEngineStat) > 1) {
        // Two-wheel-drive cars launch at the limit of their tyres, and first gear is kept to the
        // launch limit, so the kit brings stickier tyres and a higher limit with the torque:
        // otherwise a stronger engine would only spin the wheels or get taller gears.
        const float gain = level(kEngineStat) * kEngineGainPerLevel / 100.0f;
        car.engineTorqueNewtonMeters += car.engineTorqueNewtonMeters * gain;
        car.powertrain.launchAccelerationG += car.powertrain.launchAccelerationG * gain * kLaunchShareOfEngineGain;
        car.tyres.peakFriction += car.tyres.peakFriction * gain * kGripShareOfEngineGain;
    }
    if (level(kTopSpeedStat) > 1) car.maxspeed += car.maxspeed / 100.0f * level(kTopSpeedStat) * 5.0f;
    if (level(kBoostStat) > 1) car.maxspeed += 2.0f * (car.maxspeed / 100.0f * level(kBoostStat));
    if (level(kGripStat) > 1)
        car.antiRollFrontHorizontal += car.antiRollFrontHorizontal / 100.0f * level(kGripStat) * 10.0f;
}

void GameVehicleHooks::onControllerCreated(VehicleController& car) {
    if (car.stats.size() < 5) car.stats.resize(5, 1);
    for (std::size_t i = 0; i < car.stats.size(); ++i)
        car.stats[i] = keys::upgradeLevel(static_cast<int>(i), Config::car);
    applyUpgrades(car);
    const carID* id = car.getComponent<carID>();
    if (Config::car < kFirstUniqueVehicle && id && id->isPlayerCar) fitDiscs(car);
    car.isNetwork = Config::multiplayer;
    if (Config::car == 18)
        if (SkidMarkManager* marks = SkidMarkManager::active()) marks->widthMeters = 0.1f;
}

void GameVehicleHooks::onControllerStart(VehicleController& car) {
    if (Config::car == 17) car.ABS = car.TCS = car.ESP = car.steeringHelper = true;
}

void GameVehicleHooks::onCollision(VehicleController& car, const Collision& collision) {
    // Only knocks against things that move count: static scenery has no rigid body.
    if (!Config::freeRide || car.AIController || !collision.rigidbody) return;
    if (auto* tank = dynamic_cast<nitro*>(car.nitrous.get()))
        tank->AddNitroValue(Random::range(kKnockNitroMin, kKnockNitroMax));
}

void GameVehicleHooks::onHardCollision(VehicleController&, const Collision&) {
    // Every car's crash counts, the rivals' too, as the scorer watches the whole scene.
    if (GameObject* scorer = GameObject::find("Drifting"))
        if (auto* drift = scorer->getComponent<DriftEvents>()) drift->failDrift();
}

bool GameVehicleHooks::onAutoReset(VehicleController& car) {
    if (!car.AIController || car.isNetwork) return false;
    auto* driver = dynamic_cast<AiDriver*>(car.AiCar.get());
    if (!driver) return false;
    driver->Respawn();
    return true;
}

void GameVehicleHooks::onCameraCreated(VehicleCamera& camera) {
    if (Config::car == 16) {
        camera.distance = 1.5f;
        camera.height = 1.5f;
    } else if (Config::car == 18) {
        camera.distance = 1.12f;
        camera.height = 0.98f;
        camera.nearClip = 0.45f;
    }
}

float GameVehicleHooks::effectVolume() { return Config::volume; }

bool GameVehicleHooks::onEngineSound(const VehicleController& car, AudioSource& engine) {
    if (Config::car != 18) return false;
    // The kart's single engine voice: loudness straight from the throttle, pitch easing towards
    // the revolutions at a fixed rate per physics step.
    constexpr float kRevsAtFullPitch = 7000.0f;
    engine.volume = mathf::clamp(car.gasInput, car.minEngineSoundVolume, car.maxEngineSoundVolume) * Config::volume;
    const float target =
        mathf::lerp(car.minEngineSoundPitch, car.maxEngineSoundPitch, car.engineRPM / kRevsAtFullPitch);
    engine.pitch = mathf::lerp(engine.pitch, target, Time::fixedDeltaTime() * 50.0f) * Time::timeScale();
    return true;
}

void installGameVehicleHooks() {
    static GameVehicleHooks hooks;
    setVehicleHooks(&hooks);
}

}  // namespace skid
