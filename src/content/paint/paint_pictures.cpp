// Shapes are tested at four points a pixel, so their edges come out smooth at any size.
#include "content/paint/paint_pictures.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <algorithm>

namespace skid::content {

namespace {

/// Colour of a shape at (x, y) in 0..1 from the bottom left, clear outside it.
using Shader = std::function<Color(float x, float y)>;

// Runs the shader at four points in each pixel and averages them into RGBA bytes. The bytes are
// cast without clamping, so a shader must return components within 0..1.
Image paint(int width, int height, const Shader& shade) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    constexpr std::array<float, 2> kSub{0.25f, 0.75f};
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (float sy : kSub)
                for (float sx : kSub) {
                    // Rows are stored from the top while shaders count y from the bottom, hence
                    // the flip: in a 64-pixel picture row 0 samples y at 63.25 / 64 and 63.75 /
                    // 64.
                    const Color c = shade((x + sx) / width, (height - 1 - row + sy) / height);
                    // Colour is weighted by alpha, so clear samples add nothing to it.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * width + x) * 4];
            // Colour of the covered share only, so a soft edge does not darken to black.
            const float inv = a > 0.0f ? 1.0f / a : 0.0f;
            p[0] = static_cast<std::uint8_t>(std::lround(r * inv * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(g * inv * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(b * inv * 255.0f));
            // Alpha is averaged over all four samples. With two opaque red samples and two clear
            // ones, red stays 255 and alpha becomes 128.
            p[3] = static_cast<std::uint8_t>(std::lround(a * 0.25f * 255.0f));
        }
    return image;
}

/// Painted when first drawn or read, so a garage visit without painting costs nothing.
std::shared_ptr<Texture2D> draw(const std::string& name, int width, int height, Shader shade) {
    // The shader is captured by value because the function runs after this call has returned.
    auto texture = std::make_shared<Texture2D>(width, height, [width, height, shade] { return paint(width, height, shade); });
    texture->name = name;
    return texture;
}

float length(float x, float y) { return std::sqrt(x * x + y * y); }

/// Inside the polygon of `points` (x, y pairs), by the even-odd rule.
bool insidePolygon(const std::vector<Vec2>& points, float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the polygon without repeating
    // its first corner.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        // Counts edges crossed by a ray running right from the point. Comparing both ends with the
        // same strict test counts a shared corner once and skips level edges, so the division
        // never meets a zero height.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, float turnRadians = 0.0f) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Begins straight up at half a turn of pi and steps by pi / 5, or 36 degrees, so ten
        // points close the star.
        const float angle = turnRadians + std::numbers::pi_v<float> * (0.5f + i / 5.0f);
        // Even points are the tips and odd ones the notches between them.
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

/// 5 x 7 glyphs, rows from the top, five bits a row.
using Glyph = std::array<std::uint8_t, 7>;
Glyph glyph(char c) {
    switch (c) {
        case '2': return {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f};
        case '3': return {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e};
        case '7': return {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
        case 'S': return {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e};
        case 'K': return {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};
        case 'I': return {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e};
        case 'D': return {0x1e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1e};
        case 'O': return {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e};
        case 'R': return {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11};
        case 'A': return {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11};
        // A character without a case has no ink and shows as a blank; new texts need their letters
        // added above.
        default: return {};
    }
}

/// Whether (x, y) falls on an inked cell of `text` set in the box from `min` to `max`, with
/// `slant` of the box width leaned right at the top.
bool onText(const std::string& text, Vec2 min, Vec2 max, float x, float y, float slant = 0.0f) {
    // The upper limit is excluded, which keeps `up` below 1.
    if (y < min.y || y >= max.y) return false;
    const float up = (y - min.y) / (max.y - min.y);
    // Moves the sample left instead of the letters right, by more the higher it lies, which leans
    // the text.
    x -= slant * up * (max.x - min.x);
    // Each letter takes five cells and a gap of one, with no gap after the last: "23" is 2 * 6 - 1
    // = 11 cells wide.
    const float cellW = (max.x - min.x) / (text.size() * 6.0f - 1.0f);
    const float along = (x - min.x) / cellW;
    // Must come before the cast, which truncates towards zero and would put -0.5 into column 0.
    if (along < 0.0f) return false;
    const int column = static_cast<int>(along);
    const std::size_t letter = static_cast<std::size_t>(column / 6);
    const int inLetter = column % 6;
    // Cell 5 of each letter is the gap. The letter test also stops samples right of the text from
    // indexing past its end.
    if (letter >= text.size() || inLetter == 5) return false;
    // Row 0 is the top. At the very bottom `up` is 0 and the product is 7, one past the last row,
    // so it is held at 6.
    const int row = std::min(6, static_cast<int>((1.0f - up) * 7.0f));
    // The leftmost column is the highest of the five bits, so column 0 shifts by 4 and column 4 by
    // 0.
    return (glyph(text[letter])[static_cast<std::size_t>(row)] >> (4 - inLetter)) & 1u;
}

const Color kInk = Color::fromBytes(20, 20, 24);
const Color kWhite = Color::white();

/// A race number in a white disc with a dark rim.
Shader numberDisc(const std::string& number) {
    return [number](float x, float y) {
        const float r = length(x - 0.5f, y - 0.5f);
        if (r > 0.48f) return Color::clear();
        if (r > 0.42f) return kInk;
        // The box widens with the digits, 0.24 for one and 0.48 for two, so figures keep nearly
        // the same width and stay centred.
        const float half = 0.12f * number.size();
        return onText(number, {0.5f - half, 0.3f}, {0.5f + half, 0.7f}, x, y) ? kInk : kWhite;
    };
}

Shader star() {
    const std::vector<Vec2> outline = starPoints({0.5f, 0.48f}, 0.48f, 0.2f);
    const std::vector<Vec2> fill = starPoints({0.5f, 0.48f}, 0.38f, 0.155f);
    return [outline, fill](float x, float y) {
        // The smaller fill lies within the outline, so it has to be tested first; whatever is left
        // of the outline forms the dark rim.
        if (insidePolygon(fill, x, y)) return Color::fromBytes(255, 205, 40);
        return insidePolygon(outline, x, y) ? kInk : Color::clear();
    };
}

Shader threeStars() {
    std::vector<std::vector<Vec2>> stars;
    // Centres fall at 0.18, 0.5 and 0.82; with a radius of 0.16 the stars just fit without
    // touching.
    for (int i = 0; i < 3; ++i) stars.push_back(starPoints({0.18f + 0.32f * i, 0.5f}, 0.16f, 0.065f));
    return [stars](float x, float y) {
        for (const auto& s : stars)
            if (insidePolygon(s, x, y)) return kWhite;
        return Color::clear();
    };
}

Shader stripes() {
    return [](float, float y) {
        const bool band = (y > 0.12f && y < 0.4f) || (y > 0.6f && y < 0.88f);
        return band ? kWhite : Color::clear();
    };
}

/// Tongues of flame licking from the left edge to the right, yellow at the root to red.
Shader flames() {
    return [](float x, float y) {
        constexpr float kTongues = 4.0f;
        // The x term bends the tongues as they run right, since the same phase is met at a lower
        // y.
        const float phase = std::fabs(std::fmod(y * kTongues + 0.5f * x * x, 1.0f) - 0.5f) * 2.0f;  // 0 mid, 1 edge
        // A tongue reaches the full width along its middle and only 0.35 at its edges, which gives
        // the rounded tips.
        const float reach = 0.35f + 0.65f * (1.0f - phase * phase);
        const float edgeY = std::min(y, 1.0f - y);
        if (x > reach || edgeY < 0.04f) return Color::clear();
        // Measured against the local reach, so each tongue turns fully red at its own tip, however
        // short it is there.
        const float k = x / reach;
        return Color::lerp(Color::fromBytes(255, 230, 60), Color::fromBytes(230, 40, 20), k);
    };
}

Shader checker() {
    return [](float x, float y) {
        const float wave = 0.04f * std::sin(x * 2.0f * std::numbers::pi_v<float>);
        const float yy = y + wave;
        // Cutting the margins first keeps both differences below non-negative, so the casts round
        // down. Using `yy` here makes the border wave along with the squares.
        if (x < 0.04f || x > 0.96f || yy < 0.16f || yy > 0.84f) return Color::clear();
        // The 0.92 of width left between the margins makes eight columns of 0.115, and the height
        // about six rows.
        const int cx = static_cast<int>((x - 0.04f) / 0.115f), cy = static_cast<int>((yy - 0.16f) / 0.113f);
        return (cx + cy) % 2 == 0 ? kInk : kWhite;
    };
}

Shader bolt() {
    const std::vector<Vec2> shape{{0.62f, 0.98f}, {0.22f, 0.44f}, {0.46f, 0.44f}, {0.34f, 0.02f},
                                  {0.8f, 0.6f},   {0.54f, 0.6f},  {0.72f, 0.98f}};
    return [shape](float x, float y) { return insidePolygon(shape, x, y) ? Color::fromBytes(255, 225, 0) : Color::clear(); };
}

Shader roundel() {
    return [](float x, float y) {
        const float r = length(x - 0.5f, y - 0.5f);
        // The rings are tested from the outside in, so each test needs only its inner radius.
        if (r > 0.48f) return Color::clear();
        if (r > 0.34f) return Color::fromBytes(20, 60, 170);
        if (r > 0.2f) return kWhite;
        return Color::fromBytes(210, 20, 30);
    };
}

Shader heart() {
    return [](float x, float y) {
        const float px = (x - 0.5f) * 2.4f, py = (y - 0.45f) * 2.4f;
        const float q = px * px + py * py - 1.0f;
        // The implicit heart curve (x² + y² - 1)³ = x²y³, negative inside: at the centre of the
        // scaled coordinates the left side is -1. The factor 2.4 and the shift to 0.45 fit the
        // whole curve into the picture.
        return q * q * q - px * px * py * py * py <= 0.0f ? Color::fromBytes(225, 25, 60) : Color::clear();
    };
}

Shader chevrons() {
    return [](float x, float y) {
        // Three repeats across the width. Moving away from mid-height advances the phase, so equal
        // phase lies further left there and the points aim right.
        const float band = std::fmod(x * 3.0f + std::fabs(y - 0.5f) * 2.0f, 1.0f);
        return band < 0.45f && y > 0.1f && y < 0.9f ? Color::fromBytes(255, 120, 0) : Color::clear();
    };
}

/// The game's wordmark on a slanted plate, five times as wide as tall.
Shader logo() {
    return [](float x, float y) {
        // Undoes the plate's slant, so its sides can be tested as plain limits although they move
        // right with height.
        const float lean = x - 0.06f * y;
        if (lean < 0.02f || lean > 0.92f || y < 0.06f || y > 0.94f) return Color::clear();
        if (onText("SKIDORA", {0.08f, 0.22f}, {0.88f, 0.78f}, x, y, 0.02f)) return kWhite;
        return Color::fromBytes(220, 30, 40);
    };
}

}  // namespace

std::shared_ptr<Texture2D> brushPicture() {
    return draw("BrushEntity", 64, 64, [](float x, float y) {
        // Doubled so that r is 1 at the middle of each side of the picture. Alpha is still 1 at
        // 0.9, half at 0.95 and 0 from the rim outwards.
        const float r = length(x - 0.5f, y - 0.5f) * 2.0f;
        // Full inside most of the disc, fading over the outer tenth.
        return Color{1.0f, 1.0f, 1.0f, std::clamp((1.0f - r) * 10.0f, 0.0f, 1.0f)};
    });
}

std::shared_ptr<Texture2D> cursorPicture() {
    return draw("BrushCursor", 64, 64, [](float x, float y) {
        const float r = length(x - 0.5f, y - 0.5f) * 2.0f;
        if (r > 1.0f || r < 0.72f) return Color::clear();
        // A white ring between two dark ones shows up on light and dark paint alike; the middle
        // stays clear so the surface under it can be seen.
        return r > 0.9f || r < 0.8f ? kInk : kWhite;
    });
}

const std::vector<DecalPicture>& decalPictures() {
    // Built once on first use and kept, so the returned reference stays valid and later calls
    // share the same textures.
    static const std::vector<DecalPicture> decals = [] {
        auto make = [](const char* name, int w, int h, const Shader& shade) { return DecalPicture{name, draw(name, w, h, shade)}; };
        // The order and names here carry over to the decal templates, so moving or renaming an
        // entry changes those too.
        return std::vector<DecalPicture>{
            make("number7", 128, 128, numberDisc("7")),
            make("number23", 128, 128, numberDisc("23")),
            make("star", 128, 128, star()),
            make("stars", 192, 64, threeStars()),
            make("stripes", 256, 64, stripes()),
            make("flamea", 256, 154, flames()),
            make("checker", 160, 128, checker()),
            make("bolt", 96, 128, bolt()),
            make("roundel", 128, 128, roundel()),
            make("new11", 320, 64, logo()),
            make("heart", 128, 128, heart()),
            make("chevrons", 192, 96, chevrons()),
        };
    }();
    return decals;
}

}  // namespace skid::content
