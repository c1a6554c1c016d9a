// Assembles a car's object tree from its profile.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/cars/body_shape.h"
#include "content/cars/car_meshes.h"
#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/cars/part_designs.h"
#include "content/cars/wheel_meshes.h"
#include "game/driving/car_model_parts.h"
#include "game/garage/copy_wheel.h"
#include "game/driving/reset_rotation.h"
#include "game/race/car_id.h"
#include "platform/resources.h"

namespace skid::content {

namespace {
struct NitroLook {
    Color flame = Color::fromBytes(80, 150, 255);
    float ratePerSecond = 80.0f;
    float startSizeM = 0.25f;
    float startSpeedMps = 3.0f;
    float startLifetimeSeconds = 0.35f;
    /// Exhausts sit this share of half the width either side of the middle, and this high
    /// above the underside.
    float spread = 0.3f;
    float heightM = 0.1f;
};

/// Wheel names, in the order the vehicle code expects them.
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

/// `mesh` turned half round the y axis: x and z change sign, the winding stays.
Mesh halfTurnAboutY(Mesh mesh) {
    for (Vec3& v : mesh.vertices) v = {-v.x, v.y, -v.z};
    for (Vec3& n : mesh.normals) n = {-n.x, n.y, -n.z};
    return mesh;
}

GameObject* child(const std::string& name, GameObject* parent, Vec3 localPosition = {}) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(localPosition);
    return go;
}

void addMesh(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    go->addComponent<MeshFilter>()->mesh = std::move(mesh);
    go->addComponent<MeshRenderer>()->materials.push_back(std::move(material));
}

std::shared_ptr<Mesh> share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

/// Meshes are made once a process for each car (and wheel detail) and every copy of the car
/// draws the very same ones, which the renderer instances. Nothing edits a car's meshes.
struct BodyMeshes {
    std::shared_ptr<Mesh> body, lights, cage;
};

const BodyMeshes& bodyMeshes(int id, const CarProfile& profile, const BodyShape& shape) {
    static std::map<int, BodyMeshes> made;
    auto [it, fresh] = made.try_emplace(id);
    if (fresh) {
        it->second.body = share(makeBodyMesh(shape, profile.body, profile.wheels));
        it->second.lights = share(makeLightsMesh(shape, profile.body));
        if (profile.style == BodyStyle::Buggy) it->second.cage = share(makeRollCageMesh(profile.body));
    }
    return it->second;
}

struct TyreMeshes {
    std::shared_ptr<Mesh> right, left;
};

const TyreMeshes& tyreMeshes(int id, const WheelSetup& w, WheelDetail detail) {
    static std::map<std::pair<int, WheelDetail>, TyreMeshes> made;
    auto [it, fresh] = made.try_emplace({id, detail});
    if (fresh) {
        it->second.right = share(makeTyreMesh(w.radiusM, w.widthM, detail));
        // The left tyres turn their disc recess outwards too, as their discs do.
        it->second.left = share(halfTurnAboutY(*it->second.right));
    }
    return it->second;
}

std::shared_ptr<Material> material(const char* name, Color color) {
    auto m = std::make_shared<Material>(name);
    m->setColor(color);
    return m;
}

void buildChassis(int id, const CarProfile& profile, const BodyShape& shape, GameObject* root) {
    GameObject* chassis = child("Chassis", root);
    GameObject* body = child("body", chassis);
    auto paint = material("body", Color::white());
    paint->setMainTexture(makeCarSkin(id));
    const BodyMeshes& meshes = bodyMeshes(id, profile, shape);
    addMesh(body, meshes.body, paint);
    addMesh(child("Lights", chassis), meshes.lights, material("lights", Color::white()));

    const NitroLook nitro;
    const float tailZ = shape.stations.front().z * profile.body.lengthM;
    GameObject* exhausts = child("Nitro", chassis);
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.0f : 1.0f) * nitro.spread * profile.body.widthM * 0.5f;
        GameObject* pipe = child("nitro" + std::to_string(i + 1), exhausts,
                                 {x, profile.body.groundClearanceM + nitro.heightM, tailZ});
        pipe->transform().setLocalEulerAngles({0, 180, 0});  // blow out backwards
        auto* flame = pipe->addComponent<ParticleEmitter>();
        flame->emitting = false;
        flame->startColor = nitro.flame;
        flame->ratePerSecond = nitro.ratePerSecond;
        flame->startSizeM = nitro.startSizeM;
        flame->startSpeedMps = nitro.startSpeedMps;
        flame->startLifetimeSeconds = nitro.startLifetimeSeconds;
        flame->additive = true;  // a glowing core rather than puffs
    }

    if (hasSpoiler(profile.style)) {
        // On the car itself, where the garage's spoiler screen looks for it.
        const float z = shape.spoilerZ * profile.body.lengthM;
        GameObject* wing = child("SPOILER", root, {0, bodyTopAt(shape, profile.body, z), z});
        wing->transform().setLocalScale(spoilerHolderScale(shape, profile.body));
        wing->addComponent<MeshFilter>()->mesh = spoilerDesignMesh(0);
        wing->addComponent<MeshRenderer>()->materials.push_back(material("spoiler", profile.look.bodyColor));
    }
    if (profile.style == BodyStyle::Buggy)
        addMesh(child("Cage", chassis), meshes.cage, material("cage", Color::white()));
}

void buildWheels(int id, const CarProfile& profile, WheelDetail detail, GameObject* root) {
    const WheelSetup& w = profile.wheels;
    const TyreMeshes& tyres = tyreMeshes(id, w, detail);
    const std::shared_ptr<Mesh> disc = discDesignMesh(profile.look.discDesign, detail);
    auto rubber = material("tyre", Color::white());
    auto metal = material("disc", profile.look.discColor);
    GameObject* wheels = child("CAR_WHEELS", root);
    GameObject* colliders = child("Wheel Colliders", root);
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2, left = i % 2 == 0;
        const float track = front ? w.trackFrontM : w.trackRearM;
        const Vec3 centre{(left ? -0.5f : 0.5f) * track, w.radiusM, (front ? 0.5f : -0.5f) * profile.body.wheelbaseM};
        GameObject* wheel = child(kWheelNames[i], wheels, centre);
        wheel->addComponent<MeshFilter>()->mesh = left ? tyres.left : tyres.right;
        wheel->addComponent<MeshRenderer>()->materials.push_back(rubber);
        // Discs face +x; the left ones turn round to face outwards.
        GameObject* face = child("Disc", wheel, {(left ? -0.5f : 0.5f) * w.widthM, 0, 0});
        if (left) face->transform().setLocalEulerAngles({0, 180, 0});
        face->transform().setLocalScale(discHolderScale(w));
        face->addComponent<MeshFilter>()->mesh = disc;
        face->addComponent<MeshRenderer>()->materials.push_back(metal);
        child(kWheelNames[i], colliders, centre);
    }
}
/// Where the steering wheel sits: ahead of and below the follow camera's hood eye point, leant
/// back towards the driver.
void addCabin(GameObject& root) {
    Transform* chassis = root.transform().find("Chassis");
    GameObject* cabin = child("Cabin", chassis ? &chassis->gameObject() : &root, {0.0f, 0.92f, 0.9f});
    cabin->transform().setLocalEulerAngles({-25.0f, 0.0f, 0.0f});
    cabin->addComponent<CopyWheel>();
}
}  // namespace

GameObject* buildCar(int id, WheelDetail wheels) {
    const CarProfile& profile = carProfile(id);
    const BodyShape shape = bodyShape(profile.style);
    GameObject* root = GameObject::create("car" + std::to_string(id));
    buildChassis(id, profile, shape, root);
    buildWheels(id, profile, wheels, root);
    root->addComponent<BlobShadow>()->sizeM = {profile.body.widthM * 1.2f, profile.body.lengthM * 1.1f};
    return root;
}

GameObject* buildPlayerCar(int id) {
    GameObject* root = buildCar(id);
    root->setTag("Player");
    auto* tag = root->addComponent<carID>();
    tag->id = id;
    tag->isPlayerCar = true;
    equipCarPhysics(*root, carProfile(id));
    root->addComponent<ResetRotation>();
    if (Transform* wing = root->transform().find("SPOILER")) wing->gameObject().addComponent<spoilerCar>();
    addCabin(*root);
    return root;
}

void registerCars() {
    for (int id = 0; id < kCarCount; ++id)
        Resources::registerTemplate("car" + std::to_string(id), [id] { return buildPlayerCar(id); });
    for (int id = 0; id < kRegularCarCount; ++id)
        Resources::registerAsset<Texture2D>("scar" + std::to_string(id), makeCarSkin(id));
}

}  // namespace skid::content
