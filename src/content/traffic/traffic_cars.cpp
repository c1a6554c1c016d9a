#include "content/traffic/traffic_cars.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "content/audio/sounds.h"
#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/meshes/mesh_builder.h"
#include "game/race/car_id.h"
#include "game/traffic/ai_checker.h"
#include "game/traffic/car_ai_control_zolto.h"
#include "game/traffic/car_controller_zolto.h"
#include "game/traffic/check_car_drive.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "game/traffic/near_physics.h"
#include "game/traffic/shader_alpha.h"
#include "game/traffic/stop_lights.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_layers.h"
#include "game/traffic/way_diabler.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace skid::content {

namespace {

struct TrafficModel {
    int catalogueCar;  ///< whose body and wheels it has
    Color paint;
    float topSpeedKmh;
};

constexpr TrafficModel kModels[kTrafficModelCount] = {
    {0, Color::fromBytes(236, 236, 230), 55.0f},  // white hatchback
    {1, Color::fromBytes(150, 155, 160), 60.0f},  // silver saloon
    {5, Color::fromBytes(30, 50, 110), 62.0f},    // dark blue saloon
    {4, Color::fromBytes(240, 190, 20), 58.0f},   // yellow hatchback, the taxi
    {2, Color::fromBytes(40, 110, 60), 65.0f},    // green coupe
    {3, Color::fromBytes(150, 30, 30), 60.0f},    // maroon muscle car
};

/// How traffic cars are set up (scene values).
struct TrafficCarValues {
    float bodyBottomM = 0.45f;       ///< the body box starts above the wheels' rays, m
    float blockRadiusM = 9.0f;       ///< the sphere that keeps spawns off the road around it, m
    Vec3 frontBoxSize{2.0f, 1.0f, 5.0f};  ///< box in front of the car, m
    float frontBoxHeightM = 1.0f;    ///< its centre above the road, m
    float frontBoxGapM = 0.6f;       ///< from the nose to the box, m
    float changeDistanceM = 9.0f;
    float fadeSpeed = 5.0f;          ///< alpha per second
    float fadeDelaySeconds = 0.1f;
    float brakeLightIntensity = 2.0f;
    float brakeLightRangeM = 4.0f;
    Vec3 lampHalfSize{0.16f, 0.07f, 0.04f};  ///< the brake lamps' glass on the tail, m
};

/// The glass of a brake lamp, a small box; every lamp shares it.
std::shared_ptr<Mesh> lampMesh(Vec3 halfSize) {
    static const std::shared_ptr<Mesh> mesh = [halfSize] {
        MeshBuilder glass;
        glass.box({}, {halfSize.x, 0, 0}, {0, halfSize.y, 0}, {0, 0, halfSize.z}, Color::white());
        return std::make_shared<Mesh>(glass.build("brake lamp"));
    }();
    return mesh;
}

const TrafficModel& model(int number) { return kModels[std::clamp(number, 0, kTrafficModelCount - 1)]; }

/// Which cars of a model draw with the model's shared materials: the traffic, whose fade draws
/// copies while it runs, and the parked cars, which nothing recolours. A drivable copy keeps its
/// own: the player's skin goes onto the car the player takes.
enum class Looks { Shared, Own };

/// Swaps the car's materials for the first ones its model was built with, in this and every
/// later scene, so cars of one model batch into one draw per part.
void shareModelLooks(GameObject& root, int number) {
    static std::map<std::pair<int, std::string>, std::shared_ptr<Material>> looks;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true))
        for (auto& material : r->materials)
            if (material) material = looks.try_emplace({number, material->name}, material).first->second;
}

/// The catalogue car's body and wheels in the model's flat paint.
GameObject* paintedBody(int number, WheelDetail wheels, Looks looks) {
    GameObject* root = buildCar(model(number).catalogueCar, wheels);
    if (Transform* body = root->transform().find("Chassis/body"))
        if (auto* r = body->gameObject().getComponent<MeshRenderer>())
            if (Material* paint = r->material(0)) {
                paint->setMainTexture(nullptr);
                paint->setColor(model(number).paint);
            }
    if (Transform* wing = root->transform().find("SPOILER")) GameObject::destroy(&wing->gameObject());
    if (looks == Looks::Shared) shareModelLooks(*root, number);
    return root;
}

GameObject* child(const char* name, GameObject& parent, Vec3 local) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent.transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

void addWheels(GameObject& root, const CarProfile& p, CarControllerZolto& car) {
    const float rest = std::min(p.handling.massKg * 9.81f * 0.25f / p.wheels.springNPerM, p.wheels.suspensionTravelM);
    const float top = p.wheels.radiusM + p.wheels.suspensionTravelM - rest;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2, left = i % 2 == 0;
        const float track = front ? p.wheels.trackFrontM : p.wheels.trackRearM;
        child(CarControllerZolto::kWheelNames[i], root,
              {(left ? -0.5f : 0.5f) * track, top, (front ? 0.5f : -0.5f) * p.body.wheelbaseM})
            ->addComponent<ZoltoWheel>();
    }
    car.wheelRadiusM = p.wheels.radiusM;
    car.suspensionTravelM = p.wheels.suspensionTravelM;
    car.springNPerM = p.wheels.springNPerM;
    car.damperNsPerM = p.wheels.damperNsPerM;
    car.wheelbaseM = p.body.wheelbaseM;
}

void addFrontBox(GameObject& root, const CarProfile& p, TrafficCar& follower, const TrafficCarValues& v) {
    GameObject* box = child(NearPhysics::kFrontBoxName, root,
                            {0.0f, v.frontBoxHeightM, p.body.lengthM * 0.5f + v.frontBoxGapM + v.frontBoxSize.z * 0.5f});
    box->setLayer(trafficLayers::kFrontBox);
    auto* shape = box->addComponent<BoxCollider>();
    shape->setSize(v.frontBoxSize);
    shape->setIsTrigger(true);
    auto* checker = box->addComponent<AIChecker>();
    checker->trafficCar = &follower;
    checker->beepAudio = box->addComponent<AudioSource>();
    checker->beepClips.push_back(Resources::load<AudioClip>(kHornClip));
}

void addBrakeLights(GameObject& root, const CarProfile& p, CarControllerZolto& car, const TrafficCarValues& v) {
    auto* lights = root.addComponent<StopLights>();
    lights->trafficCar = &car;
    lights->maxIntensity = v.brakeLightIntensity;
    // Both lamps glow together, so they share one material and draw as one batch.
    const auto glass = std::make_shared<Material>("brake lamp");
    for (int side = 0; side < 2; ++side) {
        GameObject* lamp = child(side == 0 ? "BrakeLightLeft" : "BrakeLightRight", root,
                                 {(side == 0 ? -0.35f : 0.35f) * p.body.widthM, 0.8f, -0.5f * p.body.lengthM - 0.02f});
        auto* light = lamp->addComponent<Light>();
        light->type = LightType::Point;
        light->color = Color::fromBytes(255, 30, 20);
        light->intensity = 0.0f;
        light->rangeM = v.brakeLightRangeM;
        (side == 0 ? lights->lightLeft : lights->lightRigt) = light;
        lamp->addComponent<MeshFilter>()->mesh = lampMesh(v.lampHalfSize);
        lamp->addComponent<MeshRenderer>()->materials.push_back(glass);
        lamp->addComponent<LampGlow>()->fullIntensity = v.brakeLightIntensity;
    }
}

void addLife(GameObject& root, const CarProfile& p, const TrafficCarValues& v) {
    auto* fade = root.addComponent<shaderAlpha>();
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true)) fade->renderObjs.emplace_back(r);
    fade->speedChange = v.fadeSpeed;
    fade->firstWait = true;
    fade->waitFirst = v.fadeDelaySeconds;

    auto* sphere = child("WayDisabler", root, {})->addComponent<wayDiabler>();
    sphere->radius = v.blockRadiusM;

    auto* life = root.addComponent<InstDestroyTraffic>();
    life->shader = fade;
    life->wayDisabler = sphere;
    life->canSetPos = true;
    life->USEROT = true;
    life->layerMaskSpawn = trafficLayers::groundMask();
    // Nose first: the slope runs from the front point down to the rear one.
    life->tg1 = &child("FrontPoint", root, {0.0f, 0.0f, p.body.wheelbaseM * 0.5f})->transform();
    life->tg2 = &child("RearPoint", root, {0.0f, 0.0f, -p.body.wheelbaseM * 0.5f})->transform();
}

/// A traffic car the spawner drives about: cheap far away, physical near the player.
GameObject* buildTrafficCar(int number) {
    const TrafficCarValues values;
    const CarProfile& p = carProfile(model(number).catalogueCar);
    GameObject* root = paintedBody(number, WheelDetail::Far, Looks::Shared);
    root->setName(trafficTemplateName(number));
    root->setLayer(trafficLayers::kTrafficCar);
    root->addComponent<carID>()->id = number;
    auto* body = root->addComponent<Rigidbody>();
    body->setMass(p.handling.massKg);
    body->setCenterOfMass({0.0f, p.handling.centreOfMassHeightM, 0.0f});
    auto* box = root->addComponent<BoxCollider>();
    const float height = std::max(p.body.heightM - values.bodyBottomM, 0.3f);
    box->setCenter({0.0f, values.bodyBottomM + height * 0.5f, 0.0f});
    box->setSize({p.body.widthM, height, p.body.lengthM});

    auto* car = root->addComponent<CarControllerZolto>();
    car->maxSpeedKmh = model(number).topSpeedKmh;
    addWheels(*root, p, *car);
    auto* driver = root->addComponent<CarAIControlZolto>();
    driver->hornSFX.push_back(Resources::load<AudioClip>(kHornClip));
    auto* follower = root->addComponent<TrafficCar>();
    follower->aiControl = driver;
    follower->changeDistance = values.changeDistanceM;
    addFrontBox(*root, p, *follower, values);
    addBrakeLights(*root, p, *car, values);
    addLife(*root, p, values);
    root->addComponent<NearPhysics>();
    root->addComponent<CarHitEvent>();
    return root;
}

/// The drivable copy of traffic model `number`: a full car of the vehicle package.
GameObject* buildDrivableCopy(int number, bool parked) {
    GameObject* root = paintedBody(number, WheelDetail::Full, Looks::Own);
    root->setName(std::string(parked ? CheckCarDrive::kParkedResource : CheckCarDrive::kTrafficResource) +
                  std::to_string(number));
    root->setTag("Player");
    auto* tag = root->addComponent<carID>();
    tag->id = number;
    tag->isParked = parked;
    equipCarPhysics(*root, carProfile(model(number).catalogueCar));
    return root;
}

}  // namespace

std::string trafficTemplateName(int number) { return "TrafficCar" + std::to_string(number); }

GameObject* buildParkedCar(int number, Vec3 position, float headingDegrees) {
    const CarProfile& p = carProfile(model(number).catalogueCar);
    // Parked cars stand pitched back a quarter turn with their model turned upright under them,
    // as their drivable copies expect.
    GameObject* root = GameObject::create("Parked" + std::to_string(number));
    auto* tag = root->addComponent<carID>();
    tag->id = number;
    tag->isParked = true;
    root->transform().setPositionAndRotation(position,
                                             Quat::euler(-CheckCarDrive::kParkedPitchDegrees, headingDegrees, 0.0f));
    GameObject* upright = paintedBody(number, WheelDetail::Full, Looks::Shared);
    upright->setName("Model");
    upright->transform().setParent(&root->transform(), false);
    upright->transform().setLocalEulerAngles({CheckCarDrive::kParkedPitchDegrees, 0.0f, 0.0f});
    auto* box = upright->addComponent<BoxCollider>();
    box->setCenter({0.0f, p.body.heightM * 0.5f, 0.0f});
    box->setSize({p.body.widthM, p.body.heightM, p.body.lengthM});
    return root;
}

void registerTrafficCars() {
    for (int n = 0; n < kTrafficModelCount; ++n) {
        Resources::registerTemplate(trafficTemplateName(n), [n] { return buildTrafficCar(n); });
        Resources::registerTemplate(CheckCarDrive::kTrafficResource + std::to_string(n),
                                    [n] { return buildDrivableCopy(n, false); });
        Resources::registerTemplate(CheckCarDrive::kParkedResource + std::to_string(n),
                                    [n] { return buildDrivableCopy(n, true); });
    }
}

}  // namespace skid::content
