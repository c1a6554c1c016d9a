// Makes a built car tree drivable: rigid body, body box, four raycast wheels and the controller,
// all tuned from its catalogue entry.
#include <algorithm>
#include <string>

#include "content/audio/sounds.h"
#include "content/cars/car_profile.h"
#include "platform/debug.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/vehicle.h"

namespace skid::content {

namespace {
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr float kGravity = 9.81f;
// Anti-roll bars as a share of the axle's spring rate; the front bar is stiffer so cars push a
// little at the limit instead of snapping round.
constexpr float kFrontBarShare = 0.6f;
constexpr float kRearBarShare = 0.35f;
// The hand brake grips harder than the foot brake so it locks the rear wheels at any speed.
constexpr float kHandbrakeOverBrake = 2.0f;
// Launch pull in g: one driven axle carries about half the weight, four driven wheels all of it.
constexpr float kLaunchTwoWheelDrive = 0.6f;
constexpr float kLaunchAllWheelDrive = 0.75f;
// A monster truck is a lorry engine in a heavy body: low revs, a soft launch, slow to 100.
constexpr PowertrainTuning kTruckEngine{.idleRPM = 700.0f, .peakTorqueRPM = 2800.0f, .maxRPM = 4800.0f,
                                        .launchAccelerationG = 0.4f};

bool powered(DriveWheels drive, bool front) {
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == front;
}
// Grey puffs that stay where they were laid, rise a little and spread as they fade.
ParticleEmitter* tyreSmoke(Transform& strut) {
    GameObject* go = GameObject::create("Smoke");
    go->transform().setParent(&strut, false);
    go->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // thrown upwards
    auto* smoke = go->addComponent<ParticleEmitter>();
    smoke->emitting = false;
    smoke->startColor = Color{0.85f, 0.85f, 0.85f, 0.45f};
    smoke->ratePerSecond = 24.0f;
    smoke->startSizeM = 0.5f;
    smoke->endSizeScale = 3.5f;
    smoke->startSpeedMps = 0.8f;
    smoke->spreadDegrees = 35.0f;
    smoke->startLifetimeSeconds = 1.3f;
    smoke->accelerationMps2 = {0.0f, 0.4f, 0.0f};
    smoke->simulateInWorldSpace = true;
    smoke->maxParticles = 40;
    return smoke;
}

}  // namespace

/// Equips a tree built by buildCar with its catalogue entry; call before the tree awakes.
void equipCarPhysics(GameObject& car, const CarProfile& entry) {
    const Handling& h = entry.handling;
    const WheelSetup& w = entry.wheels;
    const BodySize& b = entry.body;
    Transform* colliders = car.transform().find("Wheel Colliders");
    if (!colliders || colliders->childCount() != 4) {
        Debug::logError(std::string("equipCarPhysics: '") + entry.name + "' has no four 'Wheel Colliders'");
        return;
    }

    auto* body = car.addComponent<Rigidbody>();
    body->setMass(h.massKg);
    body->setCenterOfMass({0.0f, h.centreOfMassHeightM, 0.0f});
    auto* box = car.addComponent<BoxCollider>();
    const float boxHeight = std::max(b.heightM - b.groundClearanceM, 0.2f);
    box->setCenter({0.0f, b.groundClearanceM + boxHeight * 0.5f, 0.0f});
    box->setSize({b.widthM, boxHeight, b.lengthM});

    // The strut top sits the unloaded travel above the wheel centre, so the car stands on its
    // wheels at the height it was modelled at.
    const float restCompression = std::min(h.massKg * kGravity * 0.25f / w.springNPerM, w.suspensionTravelM * 0.9f);
    for (int i = 0; i < 4; ++i) {
        Transform* strut = colliders->find(kWheelNames[i]);
        if (!strut) {
            Debug::logError(std::string("equipCarPhysics: '") + entry.name + "' has no wheel collider " + kWheelNames[i]);
            return;
        }
        const bool front = i < 2;
        strut->setLocalPosition(strut->localPosition() + Vec3::up() * (w.suspensionTravelM - restCompression));
        auto* wheel = strut->gameObject().addComponent<VehicleWheel>();
        wheel->radiusMeters = w.radiusM;
        wheel->suspensionDistanceMeters = w.suspensionTravelM;
        wheel->springNewtonsPerMeter = w.springNPerM;
        wheel->damperNewtonSecondsPerMeter = w.damperNsPerM;
        wheel->massKg = w.massKg;
        wheel->steers = front;
        wheel->powered = powered(h.drive, front);
        wheel->handbraked = !front;
        if (Transform* model = car.transform().find(std::string("CAR_WHEELS/") + kWheelNames[i]))
            wheel->wheelModel = &model->gameObject();
        wheel->smoke = tyreSmoke(*strut);
    }

    auto* controller = car.addComponent<VehicleController>();
    controller->maxspeed = h.topSpeedKmh;
    controller->engineTorqueNewtonMeters = h.engineTorqueNm;
    controller->boostTorqueNewtonMeters = h.nitroTorqueNm;
    controller->brakeTorqueNewtonMeters = h.brakeTorqueNm;
    controller->handbrakeTorqueNewtonMeters = h.brakeTorqueNm * kHandbrakeOverBrake;
    controller->maxSteerAngleDegrees = h.maxSteerDeg;
    controller->sidewaysGrip = h.sidewaysGrip;
    controller->antiRollFrontHorizontal = w.springNPerM * kFrontBarShare;
    controller->antiRollRearHorizontal = w.springNPerM * kRearBarShare;
    controller->powertrain.launchAccelerationG = h.drive == DriveWheels::All ? kLaunchAllWheelDrive : kLaunchTwoWheelDrive;
    if (entry.style == BodyStyle::MonsterTruck) controller->powertrain = kTruckEngine;
    controller->engineClip = Resources::load<AudioClip>(kEngineLoopClip);
    controller->skidClip = Resources::load<AudioClip>(kSkidClip);
    controller->crashClip = Resources::load<AudioClip>(kCrashClip);
}

}  // namespace skid::content
