/*
 * Paints the card pictures, the padlock and the play icon pixel by pixel. Each public function
 * returns a texture holding a size and a painting function; that function makes a Canvas, lays
 * shapes on it from back to front and returns its image. All shapes end in Canvas::put, which
 * clips and blends, so a later shape covers an earlier one and the order of the calls matters.
 */
#include "content/menu/level_pictures.h"

#include <algorithm>
#include <cmath>

namespace skid::content {

namespace {

constexpr int kWidth = 256, kHeight = 160;

struct Canvas {
    Image image;
    Canvas(int w, int h) {
        image.width = w;
        image.height = h;
        // Four bytes a pixel, all zero: what is never painted stays transparent, which gives the
        // padlock and the play icon their clear ground.
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    }
    // Lays c over the pixel by its alpha and drops points outside the image. With a height of 160,
    // y = 0 goes to row 159.
    void put(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        // Drawn with y up; images keep their rows from the top.
        const auto at = static_cast<std::size_t>(((image.height - 1 - y) * image.width + x) * 4);
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        for (int ch = 0; ch < 3; ++ch) {
            const float src = std::clamp(ch == 0 ? c.r : ch == 1 ? c.g : c.b, 0.0f, 1.0f) * 255.0f;
            auto& dst = image.rgba[at + static_cast<std::size_t>(ch)];
            // The clamps keep the result within a byte. White at alpha 0.5 over black gives 127.5,
            // rounded to 128.
            dst = static_cast<std::uint8_t>(std::lround(src * a + static_cast<float>(dst) * (1.0f - a)));
        }
        auto& alpha = image.rgba[at + 3];
        // Coverage builds up: alpha 0.5 on a clear pixel stores 128, and a second coat gives 127.5
        // + 64 = 191.5, rounded to 192.
        alpha = static_cast<std::uint8_t>(std::lround(std::min(255.0f, a * 255.0f + static_cast<float>(alpha) * (1.0f - a))));
    }
    // x1 and y1 are not painted, so rectangles that share an edge never blend a pixel twice.
    void rect(int x0, int y0, int x1, int y1, Color c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    }
    /// A ring (or a disc when `inner` is 0) round (cx, cy).
    void ring(float cx, float cy, float outer, float inner, Color c) {
        for (int y = static_cast<int>(cy - outer); y <= static_cast<int>(cy + outer); ++y)
            for (int x = static_cast<int>(cx - outer); x <= static_cast<int>(cx + outer); ++x) {
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                if (d <= outer && d >= inner) put(x, y, c);
            }
    }
    // Stamps discs less than a pixel apart along the way. The + 1 keeps steps above zero, so a
    // line of no length does not divide by zero.
    void line(float x0, float y0, float x1, float y1, float width, Color c) {
        const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            ring(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, 0.0f, c);
        }
    }
};

// A k above 1 can push channels over 1; put() clamps them.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Seven-segment digits: segments a..g as bits 0..6.
constexpr int kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// The digit fills a box `size` wide and twice as high, with (x, y) at its lower left. Bars are a
// quarter of the size thick but at least 3 pixels, so size 20 gives 5.
void digit(Canvas& canvas, int value, int x, int y, int size, Color c) {
    const int t = std::max(3, size / 4), w = size, h = size * 2;
    const int bits = kSegments[std::clamp(value, 0, 9)];
    if (bits & 0x01) canvas.rect(x, y + h - t, x + w, y + h, c);
    if (bits & 0x02) canvas.rect(x + w - t, y + h / 2, x + w, y + h, c);
    if (bits & 0x04) canvas.rect(x + w - t, y, x + w, y + h / 2, c);
    if (bits & 0x08) canvas.rect(x, y, x + w, y + t, c);
    if (bits & 0x10) canvas.rect(x, y, x + t, y + h / 2, c);
    if (bits & 0x20) canvas.rect(x, y + h / 2, x + t, y + h, c);
    // Centred on half the height without losing a pixel of an odd thickness: for t = 5 the bar
    // takes 2 below and 3 above.
    if (bits & 0x40) canvas.rect(x, y + h / 2 - t / 2, x + w, y + h / 2 + t - t / 2, c);
}

// Digits advance by one and a half sizes, so at size 20 they start 30 pixels apart with a gap of
// 10. Meant for values from 0 up, as a minus sign would be clamped and drawn as a 0.
void number(Canvas& canvas, int value, int x, int y, int size, Color c) {
    const std::string text = std::to_string(value);
    for (std::size_t i = 0; i < text.size(); ++i)
        digit(canvas, text[i] - '0', x + static_cast<int>(i) * (size + size / 2), y, size, c);
}

// Eight by three cells of 14 pixels from (72, 58), so the cloth ends at (184, 100) and the pole
// touches its left edge.
void chequers(Canvas& canvas) {
    const Color white = Color::white(), black{0.08f, 0.08f, 0.1f, 1.0f};
    constexpr int cell = 14;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col)
            canvas.rect(72 + col * cell, 58 + row * cell, 72 + (col + 1) * cell, 58 + (row + 1) * cell,
                        (row + col) % 2 ? white : black);
    canvas.rect(66, 40, 72, 108, Color{0.85f, 0.85f, 0.9f, 1.0f});  // the flag's pole
}

void stopwatch(Canvas& canvas) {
    const Color white = Color::white(), dark{0.08f, 0.08f, 0.1f, 1.0f};
    canvas.ring(128, 74, 40, 0, white);
    canvas.ring(128, 74, 34, 0, Color{0.95f, 0.95f, 0.98f, 1.0f});
    canvas.rect(122, 114, 134, 124, white);
    for (int tick = 0; tick < 12; ++tick) {
        // A twelfth of a turn in radians. Sine for x and cosine for y start at the top and go
        // clockwise, so tick 3 is on the right.
        const float a = static_cast<float>(tick) * 0.5236f;
        canvas.line(128 + std::sin(a) * 28, 74 + std::cos(a) * 28, 128 + std::sin(a) * 32, 74 + std::cos(a) * 32, 3, dark);
    }
    canvas.line(128, 74, 128, 100, 4, dark);
    canvas.line(128, 74, 146, 66, 4, Color{0.9f, 0.15f, 0.1f, 1.0f});
}

void tyreMarks(Canvas& canvas) {
    const Color mark{0.08f, 0.08f, 0.1f, 0.85f};
    for (int side = 0; side < 2; ++side)
        for (float t = 0.0f; t <= 3.1f; t += 0.01f) {
            // Radii 46 and 62, with x stretched by 1.3: two flattened half rings standing on y =
            // 36. The discs overlap so closely that the mark's alpha builds up to nearly solid.
            const float r = 46.0f + static_cast<float>(side) * 16.0f;
            canvas.ring(128 + std::cos(t) * r * 1.3f, 36 + std::sin(t) * r, 3.5f, 0, mark);
        }
    canvas.ring(128, 64, 16, 0, Color{1.0f, 0.85f, 0.3f, 1.0f});
}

}  // namespace

// The lambda copies its three values, because the texture may call it after this function has
// returned.
std::shared_ptr<Texture2D> levelPicture(LevelKind kind, int number, Color theme) {
    return std::make_shared<Texture2D>(kWidth, kHeight, [kind, number, theme] {
        Canvas canvas(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            // From 0.45 at the bottom to almost 1.2 at the top.
            const float k = 0.45f + 0.75f * static_cast<float>(y) / static_cast<float>(kHeight);
            canvas.rect(0, y, kWidth, y + 1, shade(theme, k));
        }
        canvas.rect(0, 0, kWidth, 30, shade(theme, 0.3f));  // the road along the bottom
        for (int x = 8; x < kWidth; x += 40) canvas.rect(x, 13, x + 20, 17, Color{1.0f, 1.0f, 1.0f, 0.8f});
        switch (kind) {
            case LevelKind::Race: chequers(canvas); break;
            case LevelKind::TimeTrial: stopwatch(canvas); break;
            case LevelKind::Drift: tyreMarks(canvas); break;
        }
        // Qualified because the captured `number` hides the function of the same name.
        content::number(canvas, number, 16, 106, 20, Color{1.0f, 1.0f, 1.0f, 0.95f});
        return canvas.image;
    });
}

std::shared_ptr<Texture2D> lockPicture() {
    return std::make_shared<Texture2D>(128, 128, [] {
        Canvas canvas(128, 128);
        const Color steel{0.92f, 0.92f, 0.96f, 1.0f}, body{1.0f, 0.78f, 0.2f, 1.0f};
        canvas.ring(64, 74, 30, 20, steel);
        // Painted after the ring, so it covers the lower half and leaves only the arch above y =
        // 74.
        canvas.rect(26, 14, 102, 74, body);
        canvas.ring(64, 50, 9, 0, Color{0.2f, 0.14f, 0.05f, 1.0f});
        canvas.rect(60, 26, 68, 48, Color{0.2f, 0.14f, 0.05f, 1.0f});
        return canvas.image;
    });
}

std::shared_ptr<Texture2D> playPicture() {
    return std::make_shared<Texture2D>(128, 128, [] {
        Canvas canvas(128, 128);
        for (int y = 16; y < 112; ++y) {
            // Each row starts at x = 36 and is 2 * half long: 0 at y = 16, 96 at y = 64 and 2 at y
            // = 111, which makes a triangle pointing right.
            const int half = 48 - std::abs(y - 64);
            canvas.rect(36, y, 36 + half * 2, y + 1, Color::white());
        }
        return canvas.image;
    });
}

}  // namespace skid::content
