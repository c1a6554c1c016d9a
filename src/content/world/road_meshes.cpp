// The roads of the free ride as meshes, a tile of the map at a time.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "content/meshes/mesh_builder.h"
#include "content/world/world_meshes.h"

namespace skid::content {

namespace {
// Markings stand above the asphalt by enough for the depth buffer at a few hundred metres.
constexpr float kLineLift = 0.016f;

/// A flat band along a strip: from s0 to s1 metres along `dir`, centred `offset` to the right.
struct StripFrame {
    Vec3 origin, dir, right;
    void band(MeshBuilder& b, float s0, float s1, float offset, float width, float y, Color c) const {
        const Vec3 lift{0, y, 0};
        const Vec3 l = right * (offset - width * 0.5f), r = right * (offset + width * 0.5f);
        const Vec3 a = origin + dir * s0 + lift, e = origin + dir * s1 + lift;
        b.quad(a + l, e + l, e + r, a + r, Vec3::up(), c);
    }
};

/// Calls `piece` with the parts of [from, to] that no gap on `side` (-1 left, 1 right, 0 any)
/// covers.
template <class Piece>
void outsideGaps(float from, float to, const std::vector<RoadGap>& gaps, int side, Piece piece) {
    for (const RoadGap& g : gaps) {
        if ((side < 0 && !g.left) || (side > 0 && !g.right) || g.toM <= from || g.fromM >= to) continue;
        if (g.fromM > from) outsideGaps(from, g.fromM, gaps, side, piece);
        if (g.toM < to) outsideGaps(g.toM, to, gaps, side, piece);
        return;
    }
    if (to > from) piece(from, to);
}

/// Road pieces sorted into square tiles of the map by where they lie, so the renderer draws only
/// the tiles in view; a band is cut where its strip's centre line crosses a tile line.
class RoadTiles {
public:
    explicit RoadTiles(float tileM) : tileM_(tileM) {}

    void band(const StripFrame& f, float s0, float s1, float offset, float width, float y, Color c) {
        for (float from = s0; from < s1;) {
            const float to = std::min(s1, nextTileLine(f, from));
            const Vec3 mid = f.origin + f.dir * ((from + to) * 0.5f) + f.right * offset;
            const std::pair<int, int> key{static_cast<int>(std::floor(mid.x / tileM_)),
                                          static_cast<int>(std::floor(mid.z / tileM_))};
            f.band(tiles_[key], from, to, offset, width, y, c);
            from = to;
        }
    }

    std::vector<Mesh> build() {
        std::vector<Mesh> out;
        for (auto& [key, builder] : tiles_) out.push_back(builder.build("roads"));
        return out;
    }

private:
    /// How far along the strip the centre line next crosses a tile line, from `from` on.
    float nextTileLine(const StripFrame& f, float from) const {
        float next = std::numeric_limits<float>::max();
        for (const auto& [d, start] : {std::pair{f.dir.x, f.origin.x}, std::pair{f.dir.z, f.origin.z}}) {
            if (std::fabs(d) < 1e-6f) continue;
            const float at = (start + d * from) / tileM_;
            // A piece that ends on a line starts the next one there: the line behind does not count.
            const float line = d > 0.0f ? std::floor(at + 1e-4f) + 1.0f : std::ceil(at - 1e-4f) - 1.0f;
            next = std::min(next, from + (line - at) * tileM_ / d);
        }
        return next;
    }

    float tileM_;
    std::map<std::pair<int, int>, MeshBuilder> tiles_;
};
}  // namespace

std::vector<Mesh> roadsMeshes(const std::vector<RoadStrip>& strips, const RoadLook& look) {
    RoadTiles b(look.tileM);
    for (const RoadStrip& strip : strips) {
        const Vec3 along = strip.to - strip.from;
        const float length = along.magnitude();
        if (length <= 0.0f) continue;
        const StripFrame f{strip.from, along / length, Vec3::cross(Vec3::up(), along / length)};
        const float half = strip.widthM * 0.5f;
        b.band(f, 0.0f, length, 0.0f, strip.widthM, kRoadLift, look.asphalt);
        for (float s = 0.0f; s < length; s += look.dashM * 2.0f)
            outsideGaps(s, std::min(s + look.dashM, length), strip.gaps, 0, [&](float s0, float s1) {
                b.band(f, s0, s1, 0.0f, look.lineWidthM, kLineLift, look.line);
            });
        for (int side : {-1, 1}) {
            outsideGaps(0.0f, length, strip.gaps, 0, [&](float s0, float s1) {
                b.band(f, s0, s1, side * (half - look.edgeInsetM), look.lineWidthM, kLineLift, look.line);
            });
            int block = 0;
            for (float s = 0.0f; s < length; s += look.kerbBlockM, ++block) {
                const Color c = block % 2 ? look.kerbA : look.kerbB;
                outsideGaps(s, std::min(s + look.kerbBlockM, length), strip.gaps, side, [&](float s0, float s1) {
                    b.band(f, s0, s1, side * (half + look.kerbWidthM * 0.5f), look.kerbWidthM, kRoadLift, c);
                });
            }
            if (look.pavementM > 0.0f)
                outsideGaps(0.0f, length, strip.gaps, side, [&](float s0, float s1) {
                    b.band(f, s0, s1, side * (half + look.kerbWidthM + look.pavementM * 0.5f), look.pavementM, kRoadLift,
                           look.pavement);
                });
        }
    }
    return b.build();
}

}  // namespace skid::content
