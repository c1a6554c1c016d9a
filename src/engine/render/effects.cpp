/*
 * Bakes colour curves into one byte table per channel by sorting a copy of the keys, sampling
 * straight lines between them and rounding to bytes. The tables hold the curves as they were at
 * the last rebuildLookup.
 */
#include "platform/effects.h"

#include <algorithm>
#include <cmath>

namespace skid {

namespace {

std::vector<Vec2> sortedKeys(const ColorCurve& curve) {
    std::vector<Vec2> sorted = curve.keys;
    // Keys sharing an x keep their given order, so between the end keys they form a step that
    // takes the later key's y.
    std::stable_sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    return sorted;
}

float sample(const std::vector<Vec2>& sorted, float x) {
    if (sorted.empty()) return x;
    if (x <= sorted.front().x) return sorted.front().y;
    if (x >= sorted.back().x) return sorted.back().y;
    // The key after is strictly greater than x, so b.x - a.x is never zero. Keys (0, 0) and (0.5,
    // 1) at x = 0.25 give 0.5.
    const auto after = std::upper_bound(sorted.begin(), sorted.end(), x, [](float v, Vec2 k) { return v < k.x; });
    const Vec2 a = *(after - 1), b = *after;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

float ColorCurve::evaluate(float x) const { return sample(sortedKeys(*this), x); }

ColorCurvesEffect::Lookup ColorCurvesEffect::identity() {
    Lookup table{};
    for (int i = 0; i < kLookupSize; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return table;
}

void ColorCurvesEffect::rebuildLookup() {
    const ColorCurve* curves[] = {&red, &green, &blue};
    for (std::size_t c = 0; c < 3; ++c) {
        const std::vector<Vec2> sorted = sortedKeys(*curves[c]);
        for (int i = 0; i < kLookupSize; ++i) {
            const float out = std::clamp(sample(sorted, static_cast<float>(i) / (kLookupSize - 1)), 0.0f, 1.0f);
            lookups_[c][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
        }
    }
}

}  // namespace skid
