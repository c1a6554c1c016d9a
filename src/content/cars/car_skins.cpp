// The preset liveries: body colour, a paint scheme in the accent colour, shading and the race
// number, laid out to the body unwrap so each mark lands on its panel.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/cars/body_uv_layout.h"
#include "content/cars/car_profile.h"
#include "content/cars/cars.h"

namespace skid::content {

namespace {
constexpr int kSkinSize = 256;

struct SkinLook {
    /// Sides darken towards the sills down to this share of the colour.
    float sillShade = 0.78f;
    Color numberPlate = Color::white();
    Color numberInk = Color::black();
    Color grille = Color::fromBytes(25, 25, 28);
    Color licencePlate = Color::fromBytes(240, 235, 200);
    /// One cell of the number glyphs, in pixels; glyphs are 3 x 5 cells.
    int glyphCellPx = 5;
    int plateMarginPx = 4;
};

/// 3 x 5 glyphs of the digits, rows from the top, three bits a row.
constexpr unsigned kDigits[10] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'001'001'001,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};

enum class Panel { Left, Right, Top, Front, Back };

/// Where a texel lies on the body: which panel, and where on it.
struct Spot {
    Panel panel;
    float nose;    // 0 tail .. 1 nose (sides and top)
    float across;  // 0 right .. 1 left, as the top is laid out; left to right as seen (front, back)
    float up;      // 0 bottom .. 1 top (sides, front, back)
    float s, t;    // position in the panel's rectangle as seen from outside, 0..1
};

Spot locate(float u, float v) {
    auto local = [&](const UvRect& r) { return Vec2{(u - r.u0) / (r.u1 - r.u0), (v - r.v0) / (r.v1 - r.v0)}; };
    using namespace body_uv;
    if (kLeftSide.contains(u, v)) {
        const Vec2 p = local(kLeftSide);
        return {Panel::Left, 1.0f - p.x, 0.0f, p.y, p.x, p.y};
    }
    if (kTop.contains(u, v)) {
        const Vec2 p = local(kTop);
        return {Panel::Top, p.x, p.y, 1.0f, p.x, p.y};
    }
    if (kRightSide.contains(u, v)) {
        const Vec2 p = local(kRightSide);
        return {Panel::Right, p.x, 0.0f, p.y, p.x, p.y};
    }
    const bool front = kFront.contains(u, v);
    const Vec2 p = local(front ? kFront : kBack);
    return {front ? Panel::Front : Panel::Back, front ? 1.0f : 0.0f, p.x, p.y, p.x, p.y};
}

bool isSide(Panel p) { return p == Panel::Left || p == Panel::Right; }

/// The paint scheme alone: true where the accent colour goes.
bool accentAt(Livery livery, const Spot& at) {
    const float centre = std::fabs(at.across - 0.5f);
    switch (livery) {
        case Livery::CentreStripes:
            return !isSide(at.panel) && centre > 0.04f && centre < 0.12f;
        case Livery::SideBand:
            return isSide(at.panel) && ((at.up > 0.45f && at.up < 0.58f) || (at.up > 0.62f && at.up < 0.65f));
        case Livery::TwoTone:
            return at.panel != Panel::Top && at.up < 0.4f;
        case Livery::Checker: {
            const int col = static_cast<int>(at.nose * 24.0f), row = static_cast<int>(at.up * 10.0f);
            const bool band = isSide(at.panel) ? (row == 1 || row == 2)
                                               : (at.panel == Panel::Top && at.nose > 0.86f);
            const int rowOnTop = static_cast<int>(at.across * 8.0f);
            return band && ((col + (at.panel == Panel::Top ? rowOnTop : row)) % 2 == 0);
        }
        case Livery::Fade:
            return false;  // blended in paintAt
        case Livery::Slashes: {
            const float phase = at.nose * 10.0f + at.up * 2.5f;
            return isSide(at.panel) && at.nose > 0.55f && phase - std::floor(phase) < 0.35f;
        }
    }
    return false;
}

Color paintAt(const CarLook& look, const Spot& at) {
    Color c = look.bodyColor;
    if (look.livery == Livery::Fade) {
        const float k = std::clamp((at.nose - 0.3f) / 0.6f, 0.0f, 1.0f);
        c = Color::lerp(c, look.accentColor, k * k * (3.0f - 2.0f * k));
    } else if (accentAt(look.livery, at)) {
        c = look.accentColor;
    }
    return c;
}

/// Colour of the number plate on a side (or nothing), `pxX`/`pxY` from the panel's corner.
bool numberAt(int number, const SkinLook& look, int pxX, int pxY, int panelW, int panelH, Color& out) {
    const int digits = number >= 10 ? 2 : 1;
    const int glyphW = 3 * look.glyphCellPx, glyphH = 5 * look.glyphCellPx, gap = look.glyphCellPx;
    const int textW = digits * glyphW + (digits - 1) * gap;
    const int plateW = textW + 2 * look.plateMarginPx, plateH = glyphH + 2 * look.plateMarginPx;
    const int x0 = (panelW - plateW) / 2, y0 = (panelH - plateH) / 2;
    const int x = pxX - x0, y = pxY - y0;
    if (x < 0 || y < 0 || x >= plateW || y >= plateH) return false;
    out = look.numberPlate;
    if (x == 0 || y == 0 || x == plateW - 1 || y == plateH - 1) {
        out = look.numberInk;  // a thin frame so the plate shows on light paint
        return true;
    }
    const int tx = x - look.plateMarginPx, ty = y - look.plateMarginPx;
    if (tx < 0 || ty < 0 || tx >= textW || ty >= glyphH) return true;
    const int slot = tx / (glyphW + gap), inGlyph = tx % (glyphW + gap);
    if (inGlyph >= glyphW) return true;
    const int digit = digits == 2 && slot == 0 ? (number / 10) % 10 : number % 10;
    const int col = inGlyph / look.glyphCellPx, rowFromTop = 4 - ty / look.glyphCellPx;
    if ((kDigits[digit] >> ((4 - rowFromTop) * 3 + (2 - col))) & 1u) out = look.numberInk;
    return true;
}

Color texel(const CarLook& car, const SkinLook& look, int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kSkinSize, v = (static_cast<float>(y) + 0.5f) / kSkinSize;
    const Spot at = locate(u, v);
    if (isSide(at.panel)) {
        const UvRect& r = at.panel == Panel::Left ? body_uv::kLeftSide : body_uv::kRightSide;
        auto texels = [](float uv) { return static_cast<int>(uv * kSkinSize); };
        const int panelX = x - texels(r.u0), panelY = y - texels(r.v0);
        const int panelW = texels(r.u1 - r.u0), panelH = texels(r.v1 - r.v0);
        Color plate;
        if (numberAt(car.raceNumber, look, panelX, panelY, panelW, panelH, plate)) return plate;
        const float shade = look.sillShade + (1.0f - look.sillShade) * at.up;
        Color c = paintAt(car, at) * shade;
        c.a = 1.0f;
        return c;
    }
    if (at.panel == Panel::Front && std::fabs(at.s - 0.5f) < 0.2f && at.t > 0.25f && at.t < 0.5f) return look.grille;
    if (at.panel == Panel::Back && std::fabs(at.s - 0.5f) < 0.1f && at.t > 0.3f && at.t < 0.45f)
        return look.licencePlate;
    return paintAt(car, at);
}

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}


// Painted once per process on first use; each car gets its own copy, which the paint shop may change.
const Image& presetSkin(int id) {
    static std::map<int, Image> painted;
    auto found = painted.find(id);
    if (found != painted.end()) return found->second;
    const CarLook& car = carProfile(id).look;
    const SkinLook look;
    Image image{kSkinSize, kSkinSize, {}};
    image.rgba.reserve(static_cast<std::size_t>(kSkinSize) * kSkinSize * 4);
    for (int row = 0; row < kSkinSize; ++row) {
        for (int x = 0; x < kSkinSize; ++x) {
            // Image rows run from the top, texture y from the bottom.
            const Color c = texel(car, look, x, kSkinSize - 1 - row);
            for (float channel : {c.r, c.g, c.b, c.a}) image.rgba.push_back(toByte(channel));
        }
    }
    return painted.emplace(id, std::move(image)).first->second;
}
}  // namespace

std::shared_ptr<Texture2D> makeCarSkin(int id) {
    // Painted when first drawn or read: headless, nothing draws the cars.
    auto skin = std::make_shared<Texture2D>(kSkinSize, kSkinSize, [id] { return presetSkin(id); });
    skin->name = "scar" + std::to_string(id);
    return skin;
}

}  // namespace skid::content
