/*
 * Paints four scenes for the loading screen and a wheel, all by deciding a colour for each pixel.
 * A scene function makes a Painter, lays shapes from back to front in fractions of the picture,
 * and takes the finished image out; loadingPictures() wraps these functions in textures and
 * sprites. The wheel bypasses Painter and writes straight into a texture, since Painter leaves
 * each pixel it touches opaque and the wheel needs a clear ground.
 */
#include "content/menu/loading_pictures.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/image.h"

namespace skid::content {

namespace {

// One unit of x is 384 / 216 = 1.78 times as long as one unit of y, so shapes that must keep their
// form correct for this aspect.
constexpr int kWidth = 384, kHeight = 216;

/// A picture being painted, in picture units: x 0..1 from the left, y 0..1 from the bottom.
class Painter {
public:
    Painter(int width, int height) : w_(width), h_(height) {
        image_.width = width;
        image_.height = height;
        image_.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    /// Every pixel for which `inside` holds gets `color`, blended by its alpha.
    void fill(const std::function<bool(float, float)>& inside, Color color) {
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) {
                // The half moves the test to the pixel's centre: the first column is x = 0.5 /
                // 384.
                const float x = (px + 0.5f) / w_, y = (py + 0.5f) / h_;
                if (inside(x, y)) blend(px, py, color);
            }
    }
    // Touches every pixel, so a scene has to call it first; opaque colours would wipe out anything
    // painted before.
    void sky(Color top, Color bottom) {
        for (int py = 0; py < h_; ++py)
            for (int px = 0; px < w_; ++px) blend(px, py, Color::lerp(bottom, top, (py + 0.5f) / h_));
    }
    // r is in picture heights. Scaling the x distance by the aspect makes the disc round on the
    // screen: r = 0.14 is about 30 pixels both ways.
    void disc(Vec2 c, float r, Color color) {
        const float aspect = static_cast<float>(w_) / h_;
        fill([=](float x, float y) { return std::hypot((x - c.x) * aspect, y - c.y) <= r; }, color);
    }
    void box(Vec2 min, Vec2 max, Color color) {
        fill([=](float x, float y) { return x >= min.x && x <= max.x && y >= min.y && y <= max.y; }, color);
    }
    /// A convex polygon, corners in either turning order.
    void polygon(std::vector<Vec2> corners, Color color) {
        fill([corners](float x, float y) {
            // A point is inside when it lies on the same side of every edge. sign keeps the first
            // side found, and an edge that disagrees rejects the point. A cross product of 0
            // agrees with both sides, so the border counts as inside.
            int sign = 0;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                // The modulo joins the last corner to the first and closes the outline.
                const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
                const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
                if (s != 0 && sign != 0 && s != sign) return false;
                if (s != 0) sign = s;
            }
            return true;
        }, color);
    }
    /// A side view of a car: body, cabin and two wheels, tilted by `degrees` about `centre`.
    void car(Vec2 centre, float length, float degrees, Color body) {
        const float aspect = static_cast<float>(w_) / h_;
        const float a = degrees * kDeg2Rad;
        // Turns the point while both axes are still in picture heights and only then divides x by
        // the aspect; the other way round a tilted car would be skewed. A positive angle lifts the
        // right end.
        const auto at = [&](float u, float v) {  // u along the car, v up, in picture heights
            return Vec2{centre.x + (u * std::cos(a) - v * std::sin(a)) / aspect, centre.y + u * std::sin(a) + v * std::cos(a)};
        };
        // `centre` is the middle of the body's lower edge, so the wheels reach below it. For a
        // length of 0.42, h is 0.0672 and the tyres go 0.05 lower.
        const float l = length * 0.5f, h = length * 0.16f;
        polygon({at(-l, 0.0f), at(l, 0.0f), at(l, h), at(-l, h)}, body);
        polygon({at(-l * 0.45f, h), at(l * 0.35f, h), at(l * 0.15f, h * 1.9f), at(-l * 0.3f, h * 1.9f)}, body * 0.85f);
        polygon({at(-l * 0.36f, h * 1.1f), at(l * 0.25f, h * 1.1f), at(l * 0.1f, h * 1.75f), at(-l * 0.24f, h * 1.75f)},
                Color::fromBytes(150, 200, 230));
        // Painted last, over the body. The wheel centres go through at() as well, so they tilt
        // with the car.
        for (float u : {-l * 0.6f, l * 0.6f}) {
            const Vec2 c = at(u, 0.0f);
            disc(c, h * 0.75f, Color::fromBytes(25, 25, 28));
            disc(c, h * 0.35f, Color::fromBytes(190, 190, 200));
        }
    }
    // Moves the pixels out, so it must be the last call on a Painter.
    Image take() { return std::move(image_); }

private:
    void blend(int px, int py, Color c) {
        // Rows are stored from the top, so py = 0 goes to the last one. There is no bounds check
        // here: fill() and sky() loop over valid pixels only.
        std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(h_ - 1 - py) * w_ + px) * 4];
        for (int i = 0; i < 3; ++i) {
            const float channel = i == 0 ? c.r : (i == 1 ? c.g : c.b);
            p[i] = static_cast<std::uint8_t>(std::lround(mathf::lerp(p[i], channel * 255.0f, c.a)));
        }
        // Alpha only weighs the colour; the pixel ends opaque whatever c.a was.
        p[3] = 255;
    }
    int w_, h_;
    Image image_;
};

const Color kAsphalt = Color::fromBytes(52, 54, 60), kStripe = Color::fromBytes(245, 230, 160);
const Color kOrange = Color::fromBytes(255, 150, 30), kRed = Color::fromBytes(220, 50, 40);

Image duskRoad() {
    Painter p(kWidth, kHeight);
    p.sky(Color::fromBytes(40, 40, 90), Color::fromBytes(250, 140, 70));
    p.disc({0.7f, 0.42f}, 0.14f, Color::fromBytes(255, 220, 120));
    p.box({0.0f, 0.0f}, {1.0f, 0.4f}, Color::fromBytes(40, 60, 45));
    // The road narrows from 0.9 of the width at the bottom to 0.06 at the horizon, y = 0.4.
    p.polygon({{0.47f, 0.4f}, {0.53f, 0.4f}, {0.95f, 0.0f}, {0.05f, 0.0f}}, kAsphalt);
    for (float y : {0.05f, 0.17f, 0.27f, 0.34f}) {
        // Dashes shrink towards the horizon: the one at y = 0.05 is 0.026 wide and 0.042 high, the
        // one at 0.34 only 0.0144 by 0.0072.
        const float half = 0.006f + (0.4f - y) * 0.02f;
        p.box({0.5f - half, y}, {0.5f + half, y + (0.4f - y) * 0.12f}, kStripe);
    }
    p.car({0.5f, 0.06f}, 0.42f, 0.0f, kRed);
    return p.take();
}

Image jump() {
    Painter p(kWidth, kHeight);
    p.sky(Color::fromBytes(60, 120, 210), Color::fromBytes(190, 220, 245));
    p.box({0.0f, 0.0f}, {1.0f, 0.18f}, Color::fromBytes(95, 150, 70));
    p.polygon({{0.05f, 0.18f}, {0.38f, 0.18f}, {0.38f, 0.42f}}, Color::fromBytes(230, 200, 60));
    // The right end is up, matching the ramp, which rises to the right.
    p.car({0.62f, 0.62f}, 0.34f, 28.0f, kOrange);
    for (int i = 0; i < 3; ++i) p.box({0.4f + i * 0.03f, 0.46f + i * 0.05f}, {0.46f + i * 0.03f, 0.47f + i * 0.05f}, Color::white());
    return p.take();
}

Image drift() {
    Painter p(kWidth, kHeight);
    p.sky(Color::fromBytes(30, 30, 40), Color::fromBytes(70, 70, 90));
    p.box({0.0f, 0.0f}, {1.0f, 0.55f}, kAsphalt);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // Two tyre tracks as arcs round (0.2, 0.55), flattened by the 2.2 on y. A pixel is marked when
    // its distance is within 0.012 of r * 1.9, that is of 0.684 or 0.57.
    for (float r : {0.36f, 0.3f})
        p.fill([=](float x, float y) {
            const float d = std::hypot((x - 0.2f) * aspect, (y - 0.55f) * 2.2f);
            return y < 0.5f && std::abs(d - r * 1.9f) < 0.012f;
        }, Color{0.05f, 0.05f, 0.05f, 0.8f});
    p.car({0.6f, 0.16f}, 0.4f, -8.0f, Color::fromBytes(40, 120, 220));
    p.disc({0.84f, 0.2f}, 0.05f, Color{0.9f, 0.9f, 0.9f, 0.35f});
    p.disc({0.9f, 0.26f}, 0.07f, Color{0.9f, 0.9f, 0.9f, 0.25f});
    return p.take();
}

Image garage() {
    Painter p(kWidth, kHeight);
    p.sky(Color::fromBytes(70, 72, 80), Color::fromBytes(110, 112, 120));
    // Cuts x * 12 and y * 10 down to whole tile numbers; even sums take this grey, odd sums the
    // next. At (0.1, 0.15) the numbers are 1 and 1, so the sum 2 is even. Both fills use the same
    // height limit and leave no gap.
    p.fill([](float x, float y) { return y < 0.35f && (static_cast<int>(x * 12) + static_cast<int>(y * 10)) % 2 == 0; },
           Color::fromBytes(150, 150, 155));
    p.fill([](float x, float y) { return y < 0.35f && (static_cast<int>(x * 12) + static_cast<int>(y * 10)) % 2 == 1; },
           Color::fromBytes(120, 120, 128));
    for (float x : {0.2f, 0.5f, 0.8f}) p.box({x - 0.08f, 0.9f}, {x + 0.08f, 0.93f}, Color::fromBytes(255, 250, 220));
    p.car({0.28f, 0.2f}, 0.34f, 0.0f, Color::fromBytes(250, 200, 40));
    p.car({0.72f, 0.2f}, 0.34f, 0.0f, Color::fromBytes(40, 170, 80));
    return p.take();
}

// `paint` is a plain function pointer, so nothing has to be kept alive until the texture calls it.
std::shared_ptr<Sprite> pictureSprite(const char* name, Image (*paint)()) {
    auto texture = std::make_shared<Texture2D>(kWidth, kHeight, paint);
    texture->name = name;
    return Sprite::create(texture);
}

}  // namespace

// Each call makes four new textures and sprites, so the caller should keep the result.
std::vector<std::shared_ptr<Sprite>> loadingPictures() {
    return {pictureSprite("LoadingRoad", duskRoad), pictureSprite("LoadingJump", jump),
            pictureSprite("LoadingDrift", drift), pictureSprite("LoadingGarage", garage)};
}

std::shared_ptr<Sprite> loadingWheelSprite() {
    constexpr int kSize = 96;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, Color::clear());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Offsets from the centre in texture widths, so the wheel's outer edge is at r = 0.5.
            const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
            const float r = std::hypot(dx, dy);
            const float angle = std::atan2(dy, dx);
            const bool tyre = r <= 0.5f && r >= 0.36f;
            const bool rim = r < 0.36f && r >= 0.31f;
            const bool hub = r < 0.09f;
            // Five spokes: near a multiple of a fifth of a turn.
            const float spoke = std::abs(std::remainder(angle, 2.0f * kPi / 5.0f)) * r;
            // `spoke` is the arc length to the nearest spoke's middle, which keeps the spokes
            // about 0.07 wide instead of widening like wedges. At 80 degrees the nearest spoke, at
            // 72, is 0.14 radians away: at r = 0.2 that is 0.028 and on the spoke, at r = 0.3 it
            // is 0.042 and clear.
            const bool spokes = r < 0.31f && spoke < 0.035f;
            Color c = Color::clear();
            if (tyre) c = Color::fromBytes(30, 30, 34);
            if (rim || hub || spokes) c = Color::fromBytes(255, 170, 0);
            texture->setPixel(x, y, c);
        }
    texture->name = "LoadingWheel";
    return Sprite::create(texture);
}

}  // namespace skid::content
