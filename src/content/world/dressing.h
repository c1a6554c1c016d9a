// Placing the props that dress a map: a kit of shared meshes (one material for all, so the
// renderer batches each kind), areas props keep out of (roads, ramps, spawn points, routes),
// and a placer that spaces props apart, stands them on the land and gives each one a car can
// hit its static collider.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {
struct Mesh;
class Material;
}  // namespace skid

namespace skid::content {

/// Length of one fence panel, m.
inline constexpr float kFencePanelM = 6.0f;

/// One kind of prop: its mesh and the solid part a car hits (none for soft props).
struct PropKind {
    std::shared_ptr<Mesh> mesh;
    Vec3 solidSize;       ///< box collider size, m; zero for a prop cars pass through
    Vec3 solidCentre;     ///< the box's centre in the prop's frame, m
    float footprintM = 1.0f;  ///< radius other props keep clear of, m
    std::shared_ptr<Mesh> farMesh;  ///< the cheaper look-alike drawn from afar; none for props that need none
    float farFromM = 0.0f;          ///< from the eye, m
};

/// Every prop kind of the maps, built once and shared by every map that uses it.
struct PropKit {
    std::vector<PropKind> broadleaf, pines, poplars, bushes, rocks;
    PropKind lampPost, fence, chevronSign, directionSign, barrier;
    std::vector<std::shared_ptr<Mesh>> clouds;
    std::shared_ptr<Material> material;  ///< the one material of every prop
};
const PropKit& propKit();

/// Areas props must not stand in, on the ground plane (y ignored).
class KeepOut {
public:
    /// A band of `radiusM` either side of the segment a-b, ending square at a and b (a road).
    void band(Vec3 a, Vec3 b, float radiusM);
    void circle(Vec3 centre, float radiusM);
    /// An axis-aligned rectangle of half sizes (halfX, halfZ).
    void rect(Vec3 centre, float halfXM, float halfZM);
    /// Whether a prop of `radiusM` at `p` would reach into any area.
    bool blocks(Vec3 p, float radiusM) const;

private:
    struct Band {
        Vec3 a, b;
        float radiusM;
    };
    struct Rect {
        Vec3 centre;
        float halfXM, halfZM;
    };
    std::vector<Band> bands_;
    std::vector<Rect> rects_;
};

/// A small seeded generator of its own, so dressing a map never moves the game's random sequence.
class PropRandom {
public:
    explicit PropRandom(std::uint64_t seed) : state_(seed) {}
    /// Uniform in [0, 1).
    float value();
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    /// Uniform in [0, count).
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(value() * static_cast<float>(count)) % count; }

private:
    std::uint64_t state_;
};

/// Smooth noise 0..1 over the plane with features about `cellM` apart, for clumps and clearings.
float patchNoise(float x, float z, float cellM, std::uint32_t seed);

/// An object under `parent` drawing `mesh` with the props' material, at `at` turned `yawDegrees`.
GameObject* drawnProp(const std::shared_ptr<Mesh>& mesh, Transform& parent, Vec3 at, float yawDegrees, Vec3 scale);

/// Puts props under one root, clear of the keep-out areas and of each other.
class PropPlacer {
public:
    /// `groundY` gives the land's height at (x, z).
    PropPlacer(const char* rootName, const KeepOut& keepOut, std::function<float(float, float)> groundY);

    /// Places `kind` at (x, z) turned `yawDegrees` and scaled `scale`, unless it would stand in a
    /// keep-out area (with `clearanceM` to spare), on another prop or in a collider or trigger
    /// already there; returns whether it did.
    bool place(const PropKind& kind, Vec3 at, float yawDegrees, float scale, float clearanceM = 0.0f);
    int placed() const { return placed_; }
    int solids() const { return solids_; }
    GameObject& root() { return *root_; }

private:
    bool crowded(Vec3 at, float radiusM) const;
    bool standsOnSomething(Vec3 at, float radiusM) const;

    GameObject* root_;
    const KeepOut& keepOut_;
    std::function<float(float, float)> groundY_;
    struct Spot {
        float x, z, radiusM;
    };
    std::unordered_map<std::int64_t, std::vector<Spot>> cells_;  // by 8 m square
    int placed_ = 0, solids_ = 0;
};

/// Woods in clumps with bushes and rocks at their fringes, over a square round the origin.
struct ScatterRules {
    std::uint64_t seed = 1;
    float halfM = 390.0f;           ///< half the side of the square, m
    float cellM = 16.0f;            ///< one jittered candidate per square of this side, m
    float clumpCellM = 70.0f;       ///< woods and clearings are about this big, m
    float forestAbove = 0.62f;      ///< clump noise above which a square grows a tree
    float rimForestAbove = 0.62f;   ///< the same at the square's edge, blending in over `rimM`
    float rimM = 70.0f;
    float shrubAbove = 0.47f;       ///< clump noise above which bushes and rocks grow
    float loneTreeChance = 0.05f;
    float rockChance = 0.03f;
    float pineShare = 0.3f;         ///< of the trees, roughly
    float poplarShare = 0.15f;
    float treeClearanceM = 2.0f;    ///< trees keep this far from the keep-out areas, m
};

/// Scatters by `rules` wherever `allowed(x, z)` holds.
void scatterProps(PropPlacer& placer, const ScatterRules& rules, const std::function<bool(float, float)>& allowed);

}  // namespace skid::content
