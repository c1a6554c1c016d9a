/*
 * Paints a square top-down picture of the world for one area and wraps it in a sprite. The
 * sprite's texture only holds a callback; paintArea does the work when the texture asks for its
 * pixels. It lays shapes on a Sketch from the ground up, so a later shape covers an earlier one
 * and the order of calls is the order of layers. Filled shapes are given in world metres and share
 * one loop that tests pixel centres, while the border counts in pixels.
 */
#include "content/menu/map_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/area_barriers.h"
#include "content/world/free_ride_world.h"
#include "content/world/road_network.h"
#include "content/world/world_meshes.h"

namespace skid::content {

namespace {

struct SketchLook {
    int sizePx = 256;
    // The sketch reaches this far from the world's origin on each side: 800 m over 256 pixels is
    // 0.32 pixels per metre, so one pixel covers 3.125 m.
    float worldHalfM = 400.0f;
    Color ground = Color::fromBytes(54, 92, 58);
    // Partly transparent, so the ground shows through: red comes out as 255 * 90/255 + 54 *
    // 165/255, about 125.
    Color lit = Color::fromBytes(255, 200, 60, 90);
    Color road = Color::fromBytes(120, 124, 132);
    Color litRoad = Color::fromBytes(236, 236, 228);
    Color lake = Color::fromBytes(50, 120, 200);
    Color bowl = Color::fromBytes(150, 160, 176);
    Color ramp = Color::fromBytes(240, 130, 30);
    Color stadium = Color::fromBytes(90, 170, 80);
    Color stands = Color::fromBytes(200, 60, 60);
    Color block = Color::fromBytes(230, 40, 36);
    Color start = Color::white();
    Color startRing = Color::fromBytes(20, 20, 24);
    Color frame = Color::fromBytes(255, 200, 60);
};

/// The world rectangles (x0, z0, x1, z1) each area covers on the sketch.
struct AreaRect {
    float x0, z0, x1, z1;
};
// Indexed by area, 0 to 5. A second rectangle of zeros means the area has just one; paintArea does
// not tint it, because its x1 is not greater than its x0.
constexpr AreaRect kAreaRects[6][2] = {
    {{-40, -70, 40, 80}, {0, 0, 0, 0}},
    {{-380, -228, -262, 290}, {0, 0, 0, 0}},
    {{-258, 232, 290, 300}, {-40, 218, 40, 232}},
    {{-170, -130, 170, 130}, {-20, -218, 20, 218}},
    {{262, -228, 395, 228}, {0, 0, 0, 0}},
    {{-258, -300, 258, -232}, {0, 0, 0, 0}},
};

class Sketch {
public:
    Sketch(const SketchLook& k) : k_(k) {
        image_.width = image_.height = k.sizePx;
        image_.rgba.assign(static_cast<std::size_t>(k.sizePx * k.sizePx * 4), 0);
    }
    /// World metres to pixels; north (+z) at the top.
    float px(float x) const { return (x + k_.worldHalfM) / (2.0f * k_.worldHalfM) * static_cast<float>(k_.sizePx); }
    float py(float z) const { return (k_.worldHalfM - z) / (2.0f * k_.worldHalfM) * static_cast<float>(k_.sizePx); }
    float scale() const { return static_cast<float>(k_.sizePx) / (2.0f * k_.worldHalfM); }

    /// Lays `c` over every pixel whose centre (in world metres) `inside` accepts.
    template <class Inside>
    void fill(float x0, float z0, float x1, float z1, Color c, Inside inside) {
        // The pixel box is rounded outwards and cut to the image, so no write leaves the buffer,
        // and `inside` has the last word. For x from -40 to 40 the box is columns 115 to 141, and
        // column 141, centred on 42.19 m, is turned down.
        const int i0 = std::max(0, static_cast<int>(std::floor(px(std::min(x0, x1)))));
        const int i1 = std::min(k_.sizePx - 1, static_cast<int>(std::ceil(px(std::max(x0, x1)))));
        const int j0 = std::max(0, static_cast<int>(std::floor(py(std::max(z0, z1)))));
        const int j1 = std::min(k_.sizePx - 1, static_cast<int>(std::ceil(py(std::min(z0, z1)))));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float x = (static_cast<float>(i) + 0.5f) / scale() - k_.worldHalfM;
                const float z = k_.worldHalfM - (static_cast<float>(j) + 0.5f) / scale();
                if (inside(x, z)) blend(i, j, c);
            }
    }
    void rect(float x0, float z0, float x1, float z1, Color c) {
        fill(x0, z0, x1, z1, c, [&](float x, float z) {
            return x >= std::min(x0, x1) && x <= std::max(x0, x1) && z >= std::min(z0, z1) && z <= std::max(z0, z1);
        });
    }
    void disc(Vec3 centre, float radiusM, Color c) {
        fill(centre.x - radiusM, centre.z - radiusM, centre.x + radiusM, centre.z + radiusM, c, [&](float x, float z) {
            return (x - centre.x) * (x - centre.x) + (z - centre.z) * (z - centre.z) <= radiusM * radiusM;
        });
    }
    /// A band `widthM` wide from `a` to `b`.
    void line(Vec3 a, Vec3 b, float widthM, Color c) {
        const float h = widthM * 0.5f;
        fill(std::min(a.x, b.x) - h, std::min(a.z, b.z) - h, std::max(a.x, b.x) + h, std::max(a.z, b.z) + h, c,
             [&](float x, float z) {
                 // The floor on the squared length keeps the division defined when `a` and `b`
                 // coincide. Clamping t measures points past an end from that end, so bands have
                 // round caps and a zero-length one is a disc.
                 const float dx = b.x - a.x, dz = b.z - a.z, len2 = std::max(dx * dx + dz * dz, 1e-6f);
                 const float t = std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f);
                 const float ex = a.x + dx * t - x, ez = a.z + dz * t - z;
                 return ex * ex + ez * ez <= h * h;
             });
    }
    void border(int widthPx, Color c) {
        for (int j = 0; j < k_.sizePx; ++j)
            for (int i = 0; i < k_.sizePx; ++i)
                if (i < widthPx || j < widthPx || i >= k_.sizePx - widthPx || j >= k_.sizePx - widthPx) blend(i, j, c);
    }
    // Leaves the sketch without its pixels, so nothing may be drawn after it.
    Image take() { return std::move(image_); }

private:
    void blend(int i, int j, Color c) {
        std::uint8_t* p = &image_.rgba[static_cast<std::size_t>((j * k_.sizePx + i) * 4)];
        for (int ch = 0; ch < 3; ++ch) {
            const float src = (ch == 0 ? c.r : ch == 1 ? c.g : c.b) * 255.0f;
            p[ch] = static_cast<std::uint8_t>(std::lround(src * c.a + p[ch] * (1.0f - c.a)));
        }
        p[3] = 255;
    }

    SketchLook k_;
    Image image_;
};

Image paintArea(int area) {
    const SketchLook k;
    const FreeRideLayout& l = freeRideLayout();
    const AreaBarrierValues barriers;
    Sketch s(k);
    s.rect(-k.worldHalfM, -k.worldHalfM, k.worldHalfM, k.worldHalfM, k.ground);
    for (const AreaRect& r : kAreaRects[area])
        if (r.x1 > r.x0) s.rect(r.x0, r.z0, r.x1, r.z1, k.lit);
    const auto inArea = [&](Vec3 p) {
        for (const AreaRect& r : kAreaRects[area])
            if (p.x >= r.x0 && p.x <= r.x1 && p.z >= r.z0 && p.z <= r.z1) return true;
        return false;
    };
    for (const RoadStrip& strip : freeRideRoadStrips(l, RoadNetworkValues{})) {
        s.line(strip.from, strip.to, strip.widthM, k.road);
        // The roads inside the area drawn again, bright, where they pass through it.
        constexpr int kPieces = 24;
        // A piece is lit by its midpoint alone, so a 240 m strip lights up in steps of 10 m. The
        // narrower bright band leaves the road's darker edges showing.
        for (int i = 0; i < kPieces; ++i) {
            const Vec3 a = Vec3::lerp(strip.from, strip.to, static_cast<float>(i) / kPieces);
            const Vec3 b = Vec3::lerp(strip.from, strip.to, static_cast<float>(i + 1) / kPieces);
            if (inArea((a + b) * 0.5f)) s.line(a, b, strip.widthM * 0.55f, k.litRoad);
        }
    }
    s.rect(l.lakeCentre.x - l.lakeHalfXM, l.lakeCentre.z - l.lakeHalfZM, l.lakeCentre.x + l.lakeHalfXM,
           l.lakeCentre.z + l.lakeHalfZM, k.lake);
    s.disc(l.bowlCentre, l.bowlRimRadiusM, k.bowl);
    s.rect(l.rampFoot.x - l.rampWidthM, l.rampFoot.z, l.rampFoot.x + l.rampWidthM, l.rampFoot.z + l.rampLengthM, k.ramp);
    const Vec3 st = barriers.stadiumCentre;
    const Vec2 pitch = barriers.stadiumPitchM;
    // The pitch is painted over this larger rectangle, which leaves a rim of 8 m, about 2.6
    // pixels, in the stands' colour.
    s.rect(st.x - pitch.x * 0.5f - 8, st.z - pitch.y * 0.5f - 8, st.x + pitch.x * 0.5f + 8, st.z + pitch.y * 0.5f + 8, k.stands);
    s.rect(st.x - pitch.x * 0.5f, st.z - pitch.y * 0.5f, st.x + pitch.x * 0.5f, st.z + pitch.y * 0.5f, k.stadium);

    // A copy, because areas 1 and 2 add the bridge's barrier, which is kept outside the per-area
    // lists.
    std::vector<BarrierSpot> blocks = barriers.areas[static_cast<std::size_t>(area)];
    if (area == 1 || area == 2) blocks.push_back(barriers.bridge);
    for (const BarrierSpot& b : blocks) {
        const float yaw = b.roadHeadingDegrees * 0.017453293f;
        // Unit vector at right angles to the road: a heading of 0 degrees gives (1, 0, 0), 90
        // degrees gives (0, 0, -1). The mark spans 1.2 times the barrier's width.
        const Vec3 across{std::cos(yaw), 0, -std::sin(yaw)};
        s.line(b.position - across * (barriers.widthM * 0.6f), b.position + across * (barriers.widthM * 0.6f), 9.0f, k.block);
    }
    const Vec3 spawn = l.spawnPositions[static_cast<std::size_t>(area)];
    s.disc(spawn, 17.0f, k.startRing);
    s.disc(spawn, 12.0f, k.start);
    s.border(3, k.frame);
    return s.take();
}

}  // namespace

std::shared_ptr<Sprite> areaMapSprite(int area) {
    const SketchLook k;
    // Out-of-range areas go to the nearest end, -1 to 0 and 9 to 5, which keeps paintArea's table
    // lookups in bounds.
    const int clamped = std::clamp(area, 0, 5);
    // The area is captured by value, since painting happens after this function has returned. The
    // size must match the image paintArea makes; both take it from SketchLook's default.
    auto texture = std::make_shared<Texture2D>(k.sizePx, k.sizePx, [clamped] { return paintArea(clamped); });
    texture->name = "AreaMap" + std::to_string(clamped);
    return Sprite::create(texture);
}

}  // namespace skid::content
