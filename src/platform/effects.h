// Image effects on a camera. Plain data that works headless; the windowed renderer applies it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// Colour correction of the whole picture a camera on the same object draws (not the UI over
/// it). Applied only while enabled.
class ColorCorrectionEffect : public Behaviour {
public:
    /// 0 is black and white, 1 unchanged, above 1 more vivid.
    float saturation = 1.0f;
    /// Multiplies every colour after the saturation; white leaves them as they are.
    Color tint = Color::white();
};

/// A tone curve of one colour channel: key points (x in, y out, both 0..1) joined by straight
/// lines, flat before the first key and after the last. Keys may be given in any order.
struct ColorCurve {
    std::vector<Vec2> keys{{0.0f, 0.0f}, {1.0f, 1.0f}};

    /// Output at `x`; with no keys the channel passes through unchanged. Not clamped.
    float evaluate(float x) const;
};

/// Tone curves per colour channel over the whole picture a camera on the same object draws,
/// applied through 256-entry lookups. Changing a curve shows only after rebuildLookup().
/// Applied only while enabled, before a colour correction on the same camera.
class ColorCurvesEffect : public Behaviour {
public:
    static constexpr int kLookupSize = 256;
    using Lookup = std::array<std::uint8_t, kLookupSize>;

    ColorCurve red, green, blue;

    /// Samples the three curves into their lookups, outputs clamped to 0..1.
    void rebuildLookup();
    /// Channel 0 red, 1 green, 2 blue; the identity until the first rebuild.
    const Lookup& lookup(int channel) const { return lookups_[static_cast<std::size_t>(channel)]; }

private:
    static Lookup identity();
    std::array<Lookup, 3> lookups_{identity(), identity(), identity()};
};

}  // namespace skid
