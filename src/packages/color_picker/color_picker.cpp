/*
 * Holds the chosen colour as hue, saturation and value, edited through a hue ring and a square for
 * the other two. The pointer in pick, the steps in nudge and a colour set from outside all change
 * hsv_ and then go through apply, which colours the target, repaints the square if the hue moved,
 * places the markers and, for user changes, calls the listeners. The square's texture is made in
 * awake, so that must run before the other entry points.
 */
#include <algorithm>
#include <cmath>

#include "platform/color_picker.h"

namespace skid {

namespace {
constexpr int kRingPixels = 128;
constexpr int kSquarePixels = 32;

// Brings any hue into one turn, negatives included: -0.25 becomes 0.75 and 1.1 becomes 0.1.
float wrap01(float x) { return x - std::floor(x); }

std::shared_ptr<Texture2D> ringPicture(float innerShare) {
    auto texture = std::make_shared<Texture2D>(kRingPixels, kRingPixels);
    texture->name = "hue ring";
    const float half = kRingPixels * 0.5f;
    for (int y = 0; y < kRingPixels; ++y)
        for (int x = 0; x < kRingPixels; ++x) {
            // Pixel centres are scaled so that the picture's edge lies at 1: column 127 gives
            // (127.5 - 64) / 64, about 0.99.
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < innerShare || r > 1.0f) continue;
            texture->setPixel(x, y, fromHsv({wrap01(std::atan2(dy, dx) / (2.0f * kPi)), 1.0f, 1.0f}));
        }
    return texture;
}
}  // namespace

void ColorPicker::awake() {
    if (ring) ring->sprite = Sprite::create(ringPicture(innerRadiusShare));
    squareTexture_ = std::make_shared<Texture2D>(kSquarePixels, kSquarePixels);
    squareTexture_->name = "saturation and value";
    if (square) square->sprite = Sprite::create(squareTexture_);
    if (target)
        if (Material* m = target->material(0)) hsv_ = toHsv(m->color());
    apply(false);
}

void ColorPicker::setColorWithoutNotify(Color color) {
    hsv_ = toHsv(color);
    apply(false);
}

void ColorPicker::nudge(float hue, float saturation, float value) {
    // Hue is a circle and wraps, while saturation and value stop at their ends.
    hsv_.h = wrap01(hsv_.h + hue);
    hsv_.s = std::clamp(hsv_.s + saturation, 0.0f, 1.0f);
    hsv_.v = std::clamp(hsv_.v + value, 0.0f, 1.0f);
    apply(true);
}

void ColorPicker::pick(Vec2 p, bool press) {
    if (press) {
        // A press decides which part is held, and later calls without one keep to it even when the
        // pointer leaves that part. A press outside both holds nothing, so moves after it change
        // nothing.
        dragging_ = Part::None;
        if (square && square->getComponent<RectTransform>()->screenRect().contains(p)) {
            dragging_ = Part::Square;
        } else if (ring) {
            const Rect r = ring->getComponent<RectTransform>()->screenRect();
            const float radius = std::min(r.width, r.height) * 0.5f, d = Vec2::distance(p, r.center());
            if (d <= radius && d >= radius * innerRadiusShare) dragging_ = Part::Ring;
        }
    }
    if (dragging_ == Part::Square) {
        const Rect r = square->getComponent<RectTransform>()->screenRect();
        // For a square 200 wide starting at x 50, a pointer at 150 gives 0.5 and one at 300 stays
        // at 1. The lower bound of 1 avoids dividing by zero on an empty rectangle.
        hsv_.s = std::clamp((p.x - r.x) / std::max(r.width, 1.0f), 0.0f, 1.0f);
        hsv_.v = std::clamp((p.y - r.y) / std::max(r.height, 1.0f), 0.0f, 1.0f);
    } else if (dragging_ == Part::Ring) {
        const Vec2 d = p - ring->getComponent<RectTransform>()->screenRect().center();
        // The angle formula must match ringPicture, or the hue picked would differ from the one
        // painted there.
        hsv_.h = wrap01(std::atan2(d.y, d.x) / (2.0f * kPi));
    } else {
        return;
    }
    apply(true);
}

void ColorPicker::apply(bool notify) {
    if (target)
        if (Material* m = target->material(0)) m->setColor(color());
    // The square's pixels depend on hue alone, so dragging inside it needs no repaint.
    if (squareHue_ != hsv_.h) paintSquare();
    placeMarkers();
    if (!notify) return;
    for (auto& listener : listeners_) listener();
}

void ColorPicker::paintSquare() {
    squareHue_ = hsv_.h;
    for (int y = 0; y < kSquarePixels; ++y)
        for (int x = 0; x < kSquarePixels; ++x)
            squareTexture_->setPixel(x, y, fromHsv({hsv_.h, (x + 0.5f) / kSquarePixels, (y + 0.5f) / kSquarePixels}));
}

void ColorPicker::placeMarkers() {
    if (ringMarker) {
        // Anchors are shares of the parent, where the ring's outer edge lies 0.5 from the middle;
        // mid is halfway between both edges. An inner share of 0.8 gives 0.45, so hue 0.25 puts
        // the marker at (0.5, 0.95).
        const float a = hsv_.h * 2.0f * kPi, mid = (1.0f + innerRadiusShare) * 0.25f;
        ringMarker->anchorMin = ringMarker->anchorMax = {0.5f + std::cos(a) * mid, 0.5f + std::sin(a) * mid};
        ringMarker->anchoredPosition = {};
    }
    if (squareMarker) {
        squareMarker->anchorMin = squareMarker->anchorMax = {hsv_.s, hsv_.v};
        squareMarker->anchoredPosition = {};
    }
}

}  // namespace skid
