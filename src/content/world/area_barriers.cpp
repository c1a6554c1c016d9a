#include "content/world/area_barriers.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/meshes/mesh_builder.h"
#include "content/world/area_landmarks.h"
#include "game/menu/unlock_map.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

struct BarrierLook {
    Color red = Color::fromBytes(222, 36, 34);
    Color white = Color::fromBytes(246, 244, 238);
    Color post = Color::fromBytes(58, 60, 66);
    Color foot = Color::fromBytes(34, 36, 40);
    Color lamp = Color::fromBytes(255, 176, 24);
    Color sign = Color::fromBytes(206, 22, 26);
    float boardHalfM = 0.16f;   // half the height of a board
    float boardHalfDepthM = 0.05f;
    float boardLowM = 0.62f;    // centre of the lower board
    float boardHighM = 1.16f;   // centre of the upper board
    float postTopM = 1.42f;
    float signHeightM = 2.5f;
    float signRadiusM = 0.7f;
};

/// The "no entry" disc on its post in the middle of the block, facing both ways along the road.
void noEntrySign(MeshBuilder& b, const BarrierLook& k) {
    b.bar({0, 0, 0}, {0, k.signHeightM - k.signRadiusM, 0}, 0.12f, k.post);
    const Vec3 centre{0, k.signHeightM, 0};
    constexpr int kSides = 20;
    for (const float side : {1.0f, -1.0f}) {
        const Vec3 out{0, 0, side};
        const Vec3 face = centre + out * 0.07f;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / kSides;
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
            b.triangle(face, face + Vec3(std::cos(a0), std::sin(a0), 0) * k.signRadiusM,
                       face + Vec3(std::cos(a1), std::sin(a1), 0) * k.signRadiusM, out, k.sign);
        }
        const Vec3 bar = face + out * 0.01f;
        const float w = k.signRadiusM * 0.68f, h = k.signRadiusM * 0.2f;
        b.quad(bar + Vec3(-w, -h, 0), bar + Vec3(w, -h, 0), bar + Vec3(w, h, 0), bar + Vec3(-w, h, 0), out, k.white);
    }
    b.box(centre, {k.signRadiusM * 0.9f, 0, 0}, {0, k.signRadiusM * 0.9f, 0}, {0, 0, 0.05f}, k.post);
}

/// A board of `blocks` red and white blocks from x = `x0`, centred at height `y`; `offset` 1
/// starts it white. Only the faces that show: each block's front, back and top, one underside and
/// the board's ends, not the faces neighbouring blocks press together.
void board(MeshBuilder& b, const BarrierLook& k, float x0, int blocks, float stripeM, float y, int offset) {
    const float lo = y - k.boardHalfM, hi = y + k.boardHalfM, d = k.boardHalfDepthM;
    const auto colour = [&](int i) { return (i + offset) % 2 ? k.white : k.red; };
    for (int i = 0; i < blocks; ++i) {
        const float a = x0 + static_cast<float>(i) * stripeM, e = a + stripeM;
        b.quad({a, lo, d}, {e, lo, d}, {e, hi, d}, {a, hi, d}, Vec3::forward(), colour(i));
        b.quad({a, lo, -d}, {e, lo, -d}, {e, hi, -d}, {a, hi, -d}, Vec3::back(), colour(i));
        b.quad({a, hi, -d}, {e, hi, -d}, {e, hi, d}, {a, hi, d}, Vec3::up(), colour(i));
    }
    const float end = x0 + static_cast<float>(blocks) * stripeM;
    b.quad({x0, lo, -d}, {end, lo, -d}, {end, lo, d}, {x0, lo, d}, Vec3::down(), k.red);
    b.quad({x0, lo, -d}, {x0, hi, -d}, {x0, hi, d}, {x0, lo, d}, Vec3::left(), colour(0));
    b.quad({end, lo, -d}, {end, hi, -d}, {end, hi, d}, {end, lo, d}, Vec3::right(), colour(blocks - 1));
}

Mesh roadBlockMesh(const AreaBarrierValues& v) {
    const BarrierLook k;
    MeshBuilder b;
    const float half = v.widthM * 0.5f;
    // Boards of red and white blocks, the upper row offset by one so the stripes step.
    const int blocks = static_cast<int>(std::round(v.widthM / v.stripeM));
    for (int row = 0; row < 2; ++row) board(b, k, -half, blocks, v.stripeM, row ? k.boardHighM : k.boardLowM, row);
    const int posts = static_cast<int>(std::round(v.widthM / v.postSpacingM));
    for (int i = 0; i <= posts; ++i) {
        const float x = -half + v.widthM * static_cast<float>(i) / static_cast<float>(posts);
        b.bar({x, 0, -0.1f}, {x, k.postTopM, -0.1f}, 0.1f, k.post);
        b.box({x, 0.05f, 0}, {0.14f, 0, 0}, {0, 0.05f, 0}, {0, 0, 0.5f}, k.foot);
        if (i % 2 == 0) b.box({x, k.postTopM + 0.1f, -0.1f}, {0.12f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.12f}, k.lamp);
    }
    noEntrySign(b, k);
    return b.build("road block");
}

/// Every road block draws the same mesh with the same material: one batch for all of them.
struct BlockLook {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

GameObject* buildRoadBlock(const std::string& name, const BarrierSpot& spot, const AreaBarrierValues& v,
                           const BlockLook& look, Transform& parent) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    go->transform().setPositionAndRotation(spot.position, Quat::euler(0.0f, spot.roadHeadingDegrees, 0.0f));
    go->addComponent<MeshFilter>()->mesh = look.mesh;
    go->addComponent<MeshRenderer>()->materials.push_back(look.material);
    auto* box = go->addComponent<BoxCollider>();
    box->setSize({v.widthM, v.heightM, v.depthM});
    box->setCenter({0.0f, v.heightM * 0.5f, 0.0f});
    return go;
}

}  // namespace

UnlockMap* buildAreaBarriers(const AreaBarrierValues& v) {
    GameObject* root = GameObject::create("AreaBarriers");
    auto* unlock = root->addComponent<UnlockMap>();
    // Every block is alike: one mesh for all.
    const BlockLook look{std::make_shared<Mesh>(roadBlockMesh(v)), std::make_shared<Material>("road block")};
    std::vector<Handle<GameObject>>* closes[6] = {nullptr, &unlock->map1, &unlock->map2,
                                                  &unlock->map3, &unlock->map4, &unlock->map5};
    for (std::size_t area = 1; area < v.areas.size(); ++area) {
        int n = 0;
        for (const BarrierSpot& spot : v.areas[area]) {
            const std::string name = "Area" + std::to_string(area) + "Barrier" + std::to_string(n++);
            closes[area]->emplace_back(buildRoadBlock(name, spot, v, look, root->transform()));
        }
    }
    unlock->redCity_BuildCityBridge = buildRoadBlock("RedCity_BuildCityBridge", v.bridge, v, look, root->transform());
    buildStadium(v.stadiumCentre, v.stadiumPitchM, root->transform());
    unlock->buildCityUnlock = buildCrane(v.cranePosition, root->transform());
    unlock->stadiumUnlock = buildStadiumLights(v.stadiumCentre, v.stadiumPitchM, root->transform());
    unlock->buildCityUnlock->setActive(false);
    unlock->stadiumUnlock->setActive(false);
    return unlock;
}

}  // namespace skid::content
