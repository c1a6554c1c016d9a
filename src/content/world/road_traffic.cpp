// The free ride's lane traffic: the manager on the road network and the cars it drives.
#include "content/cars/cars.h"
#include "content/world/road_network.h"
#include "platform/physics.h"
#include "platform/render.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace skid::content {

namespace {
// Every other regular catalogue car: enough bodies and colours for a street, and half the
// bodies to build.
constexpr int kTrafficModels = 8;
constexpr int kCatalogueStep = 2;
constexpr float kMassKg = 1200.0f;

/// One material's share of a body, baked into the body's own frame.
struct BodyPart {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
};

/// Untextured, matte materials differ only in colour: their parts bake the colour into the
/// vertices and draw as one trim mesh with this white material, which every model shares.
bool plainColour(const Material& m) {
    return !m.mainTexture() && m.getColor(Material::kSpecColorProperty) == Color::clear();
}

const std::shared_ptr<Material>& trimMaterial() {
    static const auto trim = std::make_shared<Material>("traffic trim");
    return trim;
}

BodyPart& partFor(const std::shared_ptr<Material>& material, std::vector<BodyPart>& parts) {
    const std::shared_ptr<Material>& drawn = plainColour(*material) ? trimMaterial() : material;
    auto part = std::find_if(parts.begin(), parts.end(), [&](const BodyPart& p) { return p.material == drawn; });
    return part != parts.end() ? *part : parts.emplace_back(BodyPart{drawn, std::make_shared<Mesh>()});
}

void gatherParts(const GameObject& go, const Mat4& toBody, std::vector<BodyPart>& parts) {
    auto* filter = go.getComponent<MeshFilter>();
    auto* renderer = go.getComponent<MeshRenderer>();
    if (filter && filter->mesh && renderer && renderer->materials.size() == 1) {
        const Mesh& from = *filter->mesh;
        const std::shared_ptr<Material>& look = renderer->materials[0];
        const Mat4 m = toBody * go.transform().localToWorldMatrix();
        BodyPart& part = partFor(look, parts);
        const Color tint = part.material == look ? Color::white() : look->color();
        Mesh& to = *part.mesh;
        const auto base = static_cast<std::uint32_t>(to.vertices.size());
        for (std::size_t i = 0; i < from.vertices.size(); ++i) {
            to.vertices.push_back(m.multiplyPoint(from.vertices[i]));
            to.normals.push_back(i < from.normals.size() ? m.multiplyVector(from.normals[i]).normalized() : Vec3::up());
            to.uv.push_back(i < from.uv.size() ? from.uv[i] : Vec2());
            to.colors.push_back((i < from.colors.size() ? from.colors[i] : Color::white()) * tint);
        }
        for (std::uint32_t t : from.triangles) to.triangles.push_back(base + t);
    }
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeSelf()) gatherParts(child->gameObject(), toBody, parts);
}

/// Catalogue body `model`, baked once a process into its painted body and one trim mesh: making
/// a body costs far more than drawing a shared one, and the meshes are plain data that outlive
/// the scene.
const std::vector<BodyPart>& trafficBody(int model) {
    static std::vector<std::vector<BodyPart>> bodies(kTrafficModels);
    std::vector<BodyPart>& parts = bodies[static_cast<std::size_t>(model % kTrafficModels)];
    if (parts.empty()) {
        // Two renderers instead of one per wheel, disc and light.
        GameObject* built = buildCar((model % kTrafficModels) * kCatalogueStep, WheelDetail::Far);
        gatherParts(*built, built->transform().worldToLocalMatrix(), parts);
        GameObject::destroy(built);
    }
    return parts;
}

/// A traffic car of body `model` on the package's plain traffic car.
GameObject* trafficCar(int model) {
    const std::vector<BodyPart>& parts = trafficBody(model);
    GameObject* car = GameObject::create("TrafficCar");
    for (const BodyPart& part : parts) {
        GameObject* piece = GameObject::create(part.material->name);
        piece->transform().setParent(&car->transform(), false);
        piece->addComponent<MeshFilter>()->mesh = part.mesh;
        piece->addComponent<MeshRenderer>()->materials.push_back(part.material);
    }
    auto* body = car->addComponent<Rigidbody>();
    body->setMass(kMassKg);
    auto* box = car->addComponent<BoxCollider>();
    box->setSize({1.8f, 1.1f, 4.2f});
    box->setCenter({0.0f, 0.75f, 0.0f});
    box->setMaterial({.friction = 0.0f, .bounciness = 0.0f});
    car->addComponent<PlainTrafficCar>();
    return car;
}

}  // namespace

LaneTrafficManager* buildLaneTraffic(const FreeRideLayout& layout, const RoadNetworkValues& values,
                                     const std::vector<Transform*>& cameras) {
    auto* traffic = GameObject::create("Traffic")->addComponent<LaneTrafficManager>();
    const TrafficMap map = freeRideTrafficMap(layout, values);
    traffic->addMap(map);
    traffic->makeVehicle = trafficCar;
    traffic->variants = kTrafficModels;
    for (Transform* camera : cameras) traffic->cameras.emplace_back(camera);
    buildRoadFurniture(map, values, traffic);
    return traffic;
}

}  // namespace skid::content
