/*
 * Supplies the shared prop models and decides where they may stand. The kit is built once and
 * pairs each model with its collision box and footprint; scatterProps walks a jittered grid, picks
 * a kind from noise and random draws, and hands it to a PropPlacer. The placer refuses spots that
 * are kept out, crowded or already occupied, and otherwise creates the object and remembers its
 * footprint. Since later props are tested against earlier ones, the order of placing affects the
 * result.
 */
#include "content/world/dressing.h"

#include <algorithm>
#include <cmath>

#include "content/world/prop_meshes.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

// The crowding search looks one cell out in each direction, so two footprint radii together must
// not exceed this length. The largest scattered tree has 2.6 m x 1.3 = 3.38 m, and two of them
// need 6.76 m.
constexpr float kCellM = 8.0f;

// Floor, not a plain cast, keeps cells on both sides of zero apart: x = -1 belongs to cell -1, not
// 0. For x = 20, z = -3 the cells are 2 and -1 and the key is 200005. Keys stay unique while z
// cell numbers span less than 100003.
std::int64_t cellKey(float x, float z) {
    const auto i = static_cast<std::int64_t>(std::floor(x / kCellM)), j = static_cast<std::int64_t>(std::floor(z / kCellM));
    return i * 100003 + j;
}

std::shared_ptr<Mesh> share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

/// The colours of the props.
struct PropLook {
    Color leaves[3] = {Color::fromBytes(70, 128, 52), Color::fromBytes(92, 146, 58), Color::fromBytes(196, 128, 44)};
    Color needles[2] = {Color::fromBytes(38, 88, 56), Color::fromBytes(52, 104, 60)};
    Color poplarLeaves = Color::fromBytes(120, 164, 70);
    Color trunk = Color::fromBytes(104, 74, 50), birch = Color::fromBytes(226, 222, 210), birchBand = Color::fromBytes(60, 56, 52);
    Color bush[2] = {Color::fromBytes(64, 118, 50), Color::fromBytes(84, 128, 48)};
    Color stone[2] = {Color::fromBytes(132, 128, 120), Color::fromBytes(112, 106, 100)};
    Color pole = Color::fromBytes(78, 84, 92), lamp = Color::fromBytes(255, 242, 200);
    Color wood = Color::fromBytes(150, 112, 72);
    Color chevronBoard = Color::fromBytes(214, 36, 30), chevron = Color::fromBytes(250, 250, 246);
    Color signBoard = Color::fromBytes(30, 90, 170);
    Color concrete = Color::fromBytes(200, 198, 192), stripeA = Color::fromBytes(220, 40, 34), stripeB = Color::fromBytes(246, 246, 240);
    Color cloudTop = Color::fromBytes(255, 255, 255), cloudBottom = Color::fromBytes(196, 204, 218);
};

// Far enough that the fewer faces do not show as a change while driving past.
constexpr float kTreesFarFromM = 80.0f;
constexpr float kShrubsFarFromM = 45.0f;

// For props with a single mesh: the null far mesh tells PropPlacer::place to leave the filter's
// far settings alone.
PropKind kind(Mesh mesh, Vec3 solidSize, Vec3 solidCentre, float footprintM) {
    return {share(std::move(mesh)), solidSize, solidCentre, footprintM, nullptr, 0.0f};
}

PropKind kind(Mesh mesh, Mesh farMesh, float farFromM, Vec3 solidSize, Vec3 solidCentre, float footprintM) {
    return {share(std::move(mesh)), solidSize, solidCentre, footprintM, share(std::move(farMesh)), farFromM};
}

PropKit buildKit() {
    const PropLook c;
    PropKit kit;
    // Trunks are what a car hits; crowns are high enough to pass under at the edge.
    const Vec3 trunk{0.5f, 3.0f, 0.5f}, trunkCentre{0, 1.5f, 0};
    constexpr PropDetail far = PropDetail::Far;
    const float trees = kTreesFarFromM, shrubs = kShrubsFarFromM;
    // Near and far meshes get the same colour and seed, so both are generated from the same inputs
    // and differ only in detail. The autumn leaves must stay last in the list, because
    // scatterProps treats the last broadleaf as the rare one.
    for (std::uint32_t k = 0; k < 3; ++k)
        kit.broadleaf.push_back(kind(broadleafTreeMesh(c.leaves[k], c.trunk, 11 + k), broadleafTreeMesh(c.leaves[k], c.trunk, 11 + k, far),
                                     trees, trunk, trunkCentre, 2.6f));
    for (const Color& needles : c.needles)
        kit.pines.push_back(kind(pineTreeMesh(needles, c.trunk), pineTreeMesh(needles, c.trunk, far), trees, trunk, trunkCentre, 2.2f));
    kit.poplars.push_back(kind(poplarTreeMesh(c.poplarLeaves, c.birch, c.birchBand, 5),
                               poplarTreeMesh(c.poplarLeaves, c.birch, c.birchBand, 5, far), trees, trunk, trunkCentre, 1.5f));
    // Bushes are soft: cars drive through them.
    for (std::uint32_t k = 0; k < 2; ++k)
        kit.bushes.push_back(kind(bushMesh(c.bush[k], 21 + k), bushMesh(c.bush[k], 21 + k, far), shrubs, {}, {}, 1.3f));
    // The box reaches from 0.1 m below the prop's origin to 0.9 m above it, so it leaves no slit
    // at the ground.
    for (std::uint32_t k = 0; k < 2; ++k)
        kit.rocks.push_back(kind(rockMesh(c.stone[k], 31 + k), rockMesh(c.stone[k], 31 + k, far), shrubs, {1.6f, 1.0f, 1.4f},
                                 {0, 0.4f, 0}, 1.0f));
    kit.lampPost = kind(lampPostMesh(c.pole, c.lamp), {0.35f, 6.0f, 0.35f}, {0, 3.0f, 0}, 0.6f);
    // The box is 0.1 m longer than the panel, so the boxes of panels set end to end overlap and
    // leave no opening at the joints.
    kit.fence = kind(fencePanelMesh(kFencePanelM, c.wood), {kFencePanelM + 0.1f, 1.2f, 0.2f}, {0, 0.6f, 0}, 0.3f);
    kit.chevronSign = kind(chevronSignMesh(c.chevronBoard, c.chevron, c.pole), {2.0f, 2.3f, 0.2f}, {0, 1.15f, 0}, 1.2f);
    kit.directionSign = kind(directionSignMesh(c.signBoard, c.chevron, c.pole), {0.3f, 3.0f, 0.3f}, {0, 1.5f, 0.08f}, 1.0f);
    kit.barrier = kind(barrierMesh(3.0f, c.concrete, c.stripeA, c.stripeB), {3.0f, 0.85f, 0.6f}, {0, 0.42f, 0}, 0.3f);
    for (std::uint32_t k = 0; k < 3; ++k) kit.clouds.push_back(share(cloudMesh(c.cloudTop, c.cloudBottom, 41 + k)));
    kit.material = std::make_shared<Material>("Props");
    return kit;
}

// Casting a negative index to unsigned wraps in a defined way, so cells west and south of the
// origin hash just as repeatably as the others.
float lattice(int i, int j, std::uint32_t seed) {
    return propHash(seed, static_cast<std::uint32_t>(i) * 7919u + static_cast<std::uint32_t>(j) * 104729u);
}

}  // namespace

// Built on the first call and kept for the whole run, so all props share these meshes and one
// material. buildKit must not call back into this function, directly or through drawnProp, while
// the kit is being made.
const PropKit& propKit() {
    static const PropKit kit = buildKit();
    return kit;
}

void KeepOut::band(Vec3 a, Vec3 b, float radiusM) { bands_.push_back({a, b, radiusM}); }

// Stored as a band of zero length, which blocks() recognises and tests by plain distance.
void KeepOut::circle(Vec3 centre, float radiusM) { bands_.push_back({centre, centre, radiusM}); }

void KeepOut::rect(Vec3 centre, float halfXM, float halfZM) { rects_.push_back({centre, halfXM, halfZM}); }

// Works on the ground plane and ignores height. The prop's own radius widens every shape, and the
// comparisons are strict, so a prop that just touches an edge is allowed.
bool KeepOut::blocks(Vec3 p, float radiusM) const {
    for (const Rect& r : rects_)
        if (std::fabs(p.x - r.centre.x) < r.halfXM + radiusM && std::fabs(p.z - r.centre.z) < r.halfZM + radiusM) return true;
    for (const Band& band : bands_) {
        // Flat-ended: a road's band stops where the road does, so corners and ends stay free.
        const float abx = band.b.x - band.a.x, abz = band.b.z - band.a.z, length = std::sqrt(abx * abx + abz * abz);
        // Splits the offset into a distance along the band and, through the cross product, one
        // across it. For a band from (0, 0) to (10, 0) with radius 4 and a prop of radius 1, the
        // point (5, 3) is 3 m off the line and under the reach of 5, so it is blocked; (12, 0)
        // lies past 10 + 1 and is free.
        const float dx = p.x - band.a.x, dz = p.z - band.a.z;
        const float along = length > 0.0f ? (dx * abx + dz * abz) / length : 0.0f;
        const float reach = band.radiusM + radiusM;
        if (length <= 0.0f) {
            if (dx * dx + dz * dz < reach * reach) return true;
        } else if (along > -radiusM && along < length + radiusM && std::fabs(dx * abz - dz * abx) / length < reach) {
            return true;
        }
    }
    return false;
}

float PropRandom::value() {
    // splitmix64: the same numbers on every platform and compiler.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result can be 0 but never
    // rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Smooth noise from hashed grid corners: the four corners round the point are blended with eased
// weights, so slopes flatten at cell borders and no creases show. For x = -1 and cells of 4 m, u
// is -0.25, the cell is -1, the fraction 0.75 and the eased weight about 0.84. `cellM` must not be
// zero.
float patchNoise(float x, float z, float cellM, std::uint32_t seed) {
    const float u = x / cellM, v = z / cellM;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const float fu = u - i, fv = v - j;
    const float su = fu * fu * (3.0f - 2.0f * fu), sv = fv * fv * (3.0f - 2.0f * fv);
    const float a = mathf::lerp(lattice(i, j, seed), lattice(i + 1, j, seed), su);
    const float b = mathf::lerp(lattice(i, j + 1, seed), lattice(i + 1, j + 1, seed), su);
    return mathf::lerp(a, b, sv);
}

// Draws only: it adds no collider and runs no placement test. The object takes its name from the
// mesh, which must not be null, and the position is in world space.
GameObject* drawnProp(const std::shared_ptr<Mesh>& mesh, Transform& parent, Vec3 at, float yawDegrees, Vec3 scale) {
    GameObject* go = GameObject::create(mesh->name);
    go->transform().setParent(&parent, false);
    go->transform().setPositionAndRotation(at, Quat::euler(0.0f, yawDegrees, 0.0f));
    go->transform().setLocalScale(scale);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->materials.push_back(propKit().material);
    return go;
}

PropPlacer::PropPlacer(const char* rootName, const KeepOut& keepOut, std::function<float(float, float)> groundY)
    : root_(GameObject::create(rootName)), keepOut_(keepOut), groundY_(std::move(groundY)) {}

// Knows only props that this placer has put down; those of another placer are not in its cells.
bool PropPlacer::crowded(Vec3 at, float radiusM) const {
    // Footprints stay under half a cell, so the neighbouring cells hold every prop in reach.
    for (float dx : {-kCellM, 0.0f, kCellM})
        for (float dz : {-kCellM, 0.0f, kCellM}) {
            const auto cell = cells_.find(cellKey(at.x + dx, at.z + dz));
            if (cell == cells_.end()) continue;
            for (const Spot& s : cell->second) {
                const float gap = radiusM + s.radiusM;
                const float ddx = s.x - at.x, ddz = s.z - at.z;
                if (ddx * ddx + ddz * ddz < gap * gap) return true;
            }
        }
    return false;
}

// The test sphere's lowest point is 0.3 m above the ground, so slopes and low kerbs rarely count.
// Ground is recognised by the exact object name "Ground"; a surface with another name blocks
// props.
bool PropPlacer::standsOnSomething(Vec3 at, float radiusM) const {
    // Buildings, walls, triggers and whatever else the map put there first; the ground itself
    // does not count.
    const Vec3 centre{at.x, groundY_(at.x, at.z) + radiusM + 0.3f, at.z};
    for (const Collider* c : Physics::overlapSphere(centre, radiusM, Physics::kAllLayers, true))
        if (c->gameObject().name() != "Ground") return true;
    return false;
}

// The extra clearance applies to the kept-out areas only, not to neighbouring props. The height in
// `at` is ignored, as the ground function supplies it. A refusal returns before anything is
// recorded or created, so a caller can simply try elsewhere.
bool PropPlacer::place(const PropKind& kind, Vec3 at, float yawDegrees, float scale, float clearanceM) {
    const float radius = kind.footprintM * scale;
    if (keepOut_.blocks(at, radius + clearanceM) || crowded(at, radius) || standsOnSomething(at, radius)) return false;
    cells_[cellKey(at.x, at.z)].push_back({at.x, at.z, radius});

    GameObject* prop = drawnProp(kind.mesh, root_->transform(), {at.x, groundY_(at.x, at.z), at.z}, yawDegrees, Vec3::one() * scale);
    if (kind.farMesh) {
        auto* filter = prop->getComponent<MeshFilter>();
        filter->farMesh = kind.farMesh;
        filter->farFromM = kind.farFromM;
    }
    // The x size alone decides whether a prop is solid; bushes have a zero size and get no box.
    if (kind.solidSize.x > 0.0f) {
        auto* box = prop->addComponent<BoxCollider>();
        box->setSize(kind.solidSize);
        box->setCenter(kind.solidCentre);
        ++solids_;
    }
    ++placed_;
    return true;
}

// The same seed, rules and surroundings give the same scatter. Refusals by the placer are ignored:
// the spot stays empty, and since the draws are made beforehand, the random sequence for later
// cells does not shift.
void scatterProps(PropPlacer& placer, const ScatterRules& r, const std::function<bool(float, float)>& allowed) {
    const PropKit& kit = propKit();
    PropRandom random(r.seed);
    // Rounds down to whole cells: a half size of 100 m with cells of 7 m gives 28 cells, covering
    // -100 to 96 m.
    const int cells = static_cast<int>(2.0f * r.halfM / r.cellM);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // The jitter stays within 0.1 to 0.9 of the cell, so points in neighbouring columns
            // are at least a fifth of a cell apart.
            const float x = -r.halfM + (i + random.range(0.1f, 0.9f)) * r.cellM;
            const float z = -r.halfM + (j + random.range(0.1f, 0.9f)) * r.cellM;
            const float roll = random.value(), yaw = random.range(0.0f, 360.0f), scale = random.range(0.8f, 1.3f);
            if (!allowed(x, z)) continue;
            const float clump = patchNoise(x, z, r.clumpCellM, static_cast<std::uint32_t>(r.seed) + 3u);
            const float toEdge = r.halfM - std::max(std::fabs(x), std::fabs(z));
            // Within the rim the threshold slides from its edge value to the inner one, so the
            // tree density changes without a visible line where the rim begins.
            const float forest = toEdge < r.rimM ? mathf::lerp(r.rimForestAbove, r.forestAbove, toEdge / r.rimM) : r.forestAbove;
            const Vec3 at{x, 0, z};
            if (clump > forest || roll < r.loneTreeChance) {
                // Kinds go by a slower noise, so a wood is mostly of one kind.
                const float kind = patchNoise(x, z, r.clumpCellM * 1.7f, static_cast<std::uint32_t>(r.seed) + 5u);
                // Pines take the top of the noise range and poplars the bottom, with broadleaf
                // between. The shares are thresholds on the noise, not exact fractions of the
                // trees, and pines win if the two ranges overlap.
                const std::vector<PropKind>& trees =
                    kind > 1.0f - r.pineShare ? kit.pines : (kind < r.poplarShare ? kit.poplars : kit.broadleaf);
                // The autumn-coloured broadleaf is the last one, and the rarest.
                const bool round = &trees == &kit.broadleaf;
                // `roll` is used again here. A lone tree outside the woods got in by a low roll,
                // so the autumn kind can appear there only if the lone tree chance exceeds 0.8.
                const std::size_t pick = round ? (roll > 0.8f ? trees.size() - 1 : random.index(trees.size() - 1)) : random.index(trees.size());
                placer.place(trees[pick], at, yaw, scale, r.treeClearanceM);
            } else if (clump > r.shrubAbove) {
                // Rolls below the lone tree chance have already become trees, so bushes get what
                // remains up to 0.55, rocks the next tenth, and the rest of the patch stays bare.
                if (roll < 0.55f) placer.place(kit.bushes[random.index(kit.bushes.size())], at, yaw, scale, 0.5f);
                else if (roll < 0.65f) placer.place(kit.rocks[random.index(kit.rocks.size())], at, yaw, scale, 0.5f);
            } else if (roll < r.loneTreeChance + r.rockChance) {
                placer.place(kit.rocks[random.index(kit.rocks.size())], at, yaw, scale * 1.3f, 0.5f);
            }
        }
}

}  // namespace skid::content
