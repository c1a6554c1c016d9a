/*
 * Rings the map with hills and scatters clouds above them, adding no colliders of its own. For
 * each layer of the look, hillRingArcs samples ridge heights round the circle, joins neighbouring
 * columns with quads and cuts the ring into arc meshes, which buildHorizon puts under one
 * "Horizon" object. The clouds come from the shared prop kit, and they and the hills are drawn
 * with the props' material.
 */
#include "content/world/horizon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "content/meshes/mesh_builder.h"
#include "content/world/dressing.h"
#include "content/world/prop_meshes.h"
#include "platform/object.h"

namespace skid::content {

namespace {

/// Distance to the edge of a rounded square of half size 1 along `d`: square enough to follow
/// the map's edge, round enough at the corners not to jut.
float roundedSquare(Vec3 d) {
    const float p = 4.0f;
    // On an axis this gives 1 and on the diagonal 0.5 to the power -1/4, about 1.19, where a true
    // square would have 1.41.
    return 1.0f / std::pow(std::pow(std::fabs(d.x), p) + std::pow(std::fabs(d.z), p), 1.0f / p);
}

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// One closed ring of ridges: a lower grassy slope, an upper rockier one and the back; a mesh
/// for each arc of `look.segmentsPerArc` pieces, so the renderer draws only the arcs in view.
std::vector<Mesh> hillRingArcs(const HorizonLook& look, const HillLayer& layer, std::uint32_t seed) {
    std::vector<Mesh> arcs;
    MeshBuilder b;
    const int n = look.segments;
    struct Column {
        Vec3 foot, mid, crest, back;
        float height;
    };
    // One column more than there are segments: the last takes angle 0 again through i % n, so the
    // ring closes without a crack.
    std::vector<Column> ring(static_cast<std::size_t>(n + 1));
    for (int i = 0; i <= n; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i % n) / n;
        const Vec3 d{std::sin(angle), 0, std::cos(angle)};
        // Noise read round a circle, so the ridge line closes on itself.
        const float broad = patchNoise(d.x * 9.0f, d.z * 9.0f, 1.0f, seed);
        const float fine = patchNoise(d.x * 31.0f, d.z * 31.0f, 1.0f, seed + 1u);
        // The weights add up to 1, so noise of 0 to 1 keeps the height within the layer's limits.
        const float height = mathf::lerp(layer.minHeightM, layer.maxHeightM, 0.7f * broad + 0.3f * fine);
        const float r = (look.clearHalfM + layer.beyondM) * roundedSquare(d);
        const Vec3 base{0, look.baseY, 0};
        Column& c = ring[static_cast<std::size_t>(i)];
        c.height = height;
        c.foot = d * r + base;
        c.crest = d * (r + layer.depthM * 0.45f) + Vec3(0, height, 0);
        c.mid = Vec3::lerp(c.foot, c.crest, 0.5f) + d * (layer.depthM * 0.1f * (fine - 0.5f)) + Vec3(0, height * 0.08f, 0);
        c.back = d * (r + layer.depthM) + base;
    }
    const auto tint = [&](Color c) { return Color::lerp(c, look.fog, layer.towardsFog); };
    for (int i = 0; i < n; ++i) {
        const Column& a = ring[static_cast<std::size_t>(i)];
        const Column& e = ring[static_cast<std::size_t>(i + 1)];
        const Vec3 inward = (a.foot + e.foot) * -0.5f, up{0, 1, 0};
        const float vary = 0.9f + 0.16f * propHash(seed, static_cast<std::uint32_t>(i));
        // The divisor is held at 1 or more, so a layer of equal heights does not divide by zero.
        // In a layer of 20 to 60 m, a 50 m column gives 0.75, and the upper slope is then 0.3 +
        // 0.45 = 0.75 rock.
        const float rocky = std::clamp((a.height - layer.minHeightM) / std::max(1.0f, layer.maxHeightM - layer.minHeightM), 0.0f, 1.0f);
        b.quad(a.foot, e.foot, e.mid, a.mid, inward.normalized() + up * 0.5f, tint(shade(look.grass, vary)));
        b.quad(a.mid, e.mid, e.crest, a.crest, inward.normalized() + up * 0.8f,
               tint(shade(Color::lerp(look.grass, look.rock, 0.3f + 0.6f * rocky), vary)));
        b.quad(a.crest, e.crest, e.back, a.back, inward * -1.0f + Vec3(0, inward.magnitude(), 0),
               tint(shade(look.grass, 0.75f * vary)));
        // The second test closes a short last arc: 100 segments in arcs of 16 give six full ones
        // and one of 4. segmentsPerArc must not be 0.
        if ((i + 1) % look.segmentsPerArc == 0 || i + 1 == n) {
            arcs.push_back(b.build("hills"));
            b = MeshBuilder();
        }
    }
    return arcs;
}

}  // namespace

void buildHorizon(const HorizonLook& look) {
    GameObject* root = GameObject::create("Horizon");
    std::uint32_t seed = look.seed * 101u;
    for (const HillLayer& layer : look.layers)
        for (Mesh& arc : hillRingArcs(look, layer, seed++))
            drawnProp(std::make_shared<Mesh>(std::move(arc)), root->transform(), {}, 0.0f, Vec3::one());

    const PropKit& kit = propKit();
    PropRandom random(look.seed);
    for (int k = 0; k < look.cloudCount; ++k) {
        const float angle = random.range(0.0f, 2.0f * kPi);
        // Drawing the square of the radius spreads the clouds evenly by area instead of crowding
        // them inwards: between 300 and 900 m the middle draw gives 671 m, not 600.
        const float radius = std::sqrt(random.range(look.cloudMinRadiusM * look.cloudMinRadiusM, look.cloudMaxRadiusM * look.cloudMaxRadiusM));
        const Vec3 at{radius * std::sin(angle), random.range(look.cloudMinY, look.cloudMaxY), radius * std::cos(angle)};
        const float size = random.range(0.7f, 1.6f);
        drawnProp(kit.clouds[random.index(kit.clouds.size())], root->transform(), at, random.range(0.0f, 360.0f),
                  {size, size * random.range(0.6f, 0.9f), size});
    }
}

}  // namespace skid::content
