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
// Far enough that the plainer wheels and the skin's averaged colours (a number on a door fades
// into the door's colour) do not show as a change: a car is some thirty pixels long there.
constexpr float kFarFromM = 90.0f;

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

/// The skin's mean colour over the texture box lo..hi: what the body shows there from afar.
Color skinMean(const Texture2D& skin, Vec2 lo, Vec2 hi) {
    constexpr int kSamples = 4;
    Color sum(0, 0, 0, 0);
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const float u = mathf::lerp(lo.x, hi.x, (i + 0.5f) / kSamples), v = mathf::lerp(lo.y, hi.y, (j + 0.5f) / kSamples);
            sum = sum + skin.getPixel(static_cast<int>(u * skin.width()), static_cast<int>(v * skin.height()));
        }
    Color mean = sum * (1.0f / (kSamples * kSamples));
    mean.a = 1.0f;  // a body is opaque whatever the skin's alpha
    return mean;
}

/// Each vertex's colour with the skin baked in: the mean over the faces it belongs to, so a face
/// shows from afar what its texels average to.
std::vector<Color> bakedSkin(const Mesh& mesh, const Texture2D& skin) {
    const std::size_t n = mesh.vertices.size();
    std::vector<Vec2> lo(n, Vec2(1e9f, 1e9f)), hi(n, Vec2(-1e9f, -1e9f));
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Vec2 a(1e9f, 1e9f), b(-1e9f, -1e9f);
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec2 uv = mesh.uv[mesh.triangles[t + k]];
            a = Vec2(std::min(a.x, uv.x), std::min(a.y, uv.y));
            b = Vec2(std::max(b.x, uv.x), std::max(b.y, uv.y));
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = mesh.triangles[t + k];
            lo[v] = Vec2(std::min(lo[v].x, a.x), std::min(lo[v].y, a.y));
            hi[v] = Vec2(std::max(hi[v].x, b.x), std::max(hi[v].y, b.y));
        }
    }
    std::vector<Color> colors(n, Color::white());
    for (std::size_t v = 0; v < n; ++v)
        if (lo[v].x <= hi[v].x) colors[v] = skinMean(skin, lo[v], hi[v]);
    return colors;
}

/// Bakes the renderers under `go` into `parts`, in the body's frame. From afar (`distant`)
/// everything goes into the one trim mesh: the skin baked into the vertex colours, the discs
/// left to the distant tyres' painted faces.
void gatherParts(const GameObject& go, const Mat4& toBody, std::vector<BodyPart>& parts, bool distant) {
    if (distant && go.name() == "Disc") return;
    auto* filter = go.getComponent<MeshFilter>();
    auto* renderer = go.getComponent<MeshRenderer>();
    if (filter && filter->mesh && renderer && renderer->materials.size() == 1) {
        const Mesh& from = *filter->mesh;
        const std::shared_ptr<Material>& look = renderer->materials[0];
        const Mat4 m = toBody * go.transform().localToWorldMatrix();
        BodyPart& part = distant ? partFor(trimMaterial(), parts) : partFor(look, parts);
        const Color tint = part.material == look ? Color::white() : look->color();
        const std::shared_ptr<Texture2D> skin = distant ? look->mainTexture() : nullptr;
        const bool baked = skin && !skin->image().empty() && from.uv.size() == from.vertices.size();
        const std::vector<Color> skinColors = baked ? bakedSkin(from, *skin) : std::vector<Color>();
        Mesh& to = *part.mesh;
        const auto base = static_cast<std::uint32_t>(to.vertices.size());
        for (std::size_t i = 0; i < from.vertices.size(); ++i) {
            to.vertices.push_back(m.multiplyPoint(from.vertices[i]));
            to.normals.push_back(i < from.normals.size() ? m.multiplyVector(from.normals[i]).normalized() : Vec3::up());
            to.uv.push_back(i < from.uv.size() ? from.uv[i] : Vec2());
            const Color own = i < from.colors.size() ? from.colors[i] : Color::white();
            to.colors.push_back(own * tint * (baked ? skinColors[i] : Color::white()));
        }
        for (std::uint32_t t : from.triangles) to.triangles.push_back(base + t);
    }
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeSelf()) gatherParts(child->gameObject(), toBody, parts, distant);
}

/// Catalogue body `model`, baked once a process into its painted body and one trim mesh, and
/// into the one mesh it draws from afar: making a body costs far more than drawing a shared
/// one, and the meshes are plain data that outlive the scene.
struct TrafficBody {
    std::vector<BodyPart> parts;
    std::shared_ptr<Mesh> far;
};

const TrafficBody& trafficBody(int model) {
    static std::vector<TrafficBody> bodies(kTrafficModels);
    TrafficBody& body = bodies[static_cast<std::size_t>(model % kTrafficModels)];
    if (body.parts.empty()) {
        const int id = (model % kTrafficModels) * kCatalogueStep;
        // Two renderers instead of one per wheel, disc and light.
        GameObject* built = buildCar(id, WheelDetail::Far);
        gatherParts(*built, built->transform().worldToLocalMatrix(), body.parts, false);
        GameObject::destroy(built);
        std::vector<BodyPart> far;
        built = buildCar(id, WheelDetail::Distant);
        gatherParts(*built, built->transform().worldToLocalMatrix(), far, true);
        GameObject::destroy(built);
        body.far = far.front().mesh;
    }
    return body;
}

/// A traffic car of body `model` on the package's plain traffic car.
GameObject* trafficCar(int model) {
    const TrafficBody& look = trafficBody(model);
    // Beyond this the trim draws the whole car and the skinned body nothing: one draw per model.
    static const auto nothing = std::make_shared<Mesh>();
    const bool trimmed = std::any_of(look.parts.begin(), look.parts.end(), [](const BodyPart& p) { return p.material == trimMaterial(); });
    GameObject* car = GameObject::create("TrafficCar");
    for (const BodyPart& part : look.parts) {
        GameObject* piece = GameObject::create(part.material->name);
        piece->transform().setParent(&car->transform(), false);
        auto* filter = piece->addComponent<MeshFilter>();
        filter->mesh = part.mesh;
        if (trimmed) {
            filter->farMesh = part.material == trimMaterial() ? look.far : nothing;
            filter->farFromM = kFarFromM;
        }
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
