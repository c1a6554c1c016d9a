/*
 * Builds the stadium, its floodlights and the tower crane out of plain boxes, bars and quads. Each
 * builder collects its shapes in a mesh builder, in coordinates relative to the landmark's own
 * origin, then turns them into one drawn object placed in the world and, where a car should be
 * stopped, adds box colliders. Lights and crane are objects separate from the stadium, which lets
 * buildAreaBarriers switch them off without touching the pitch and stands.
 */
#include "content/world/area_landmarks.h"

#include <memory>
#include <string>

#include "content/meshes/mesh_builder.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

struct LandmarkLook {
    Color grass = Color::fromBytes(70, 150, 64);
    Color grassStripe = Color::fromBytes(82, 166, 74);
    Color chalk = Color::fromBytes(240, 240, 236);
    Color concrete = Color::fromBytes(170, 168, 162);
    Color seatA = Color::fromBytes(200, 40, 44);
    Color seatB = Color::fromBytes(30, 80, 170);
    Color mast = Color::fromBytes(150, 154, 160);
    Color lampFrame = Color::fromBytes(40, 42, 48);
    Color lamp = Color::fromBytes(255, 252, 220);
    Color craneYellow = Color::fromBytes(250, 190, 20);
    Color counterweight = Color::fromBytes(120, 118, 112);
    Color girder = Color::fromBytes(170, 70, 40);
    // The stand sizes drive three things at once: the stepped mesh, the colliders in buildStadium
    // and the distance of the masts in buildStadiumLights.
    float standDepthM = 7.0f, standHeightM = 5.0f;
    int standSteps = 4;
    float mastHeightM = 24.0f;
    float craneHeightM = 38.0f, jibM = 34.0f, counterJibM = 11.0f, towerM = 1.8f;
};

// The position is set after parenting and in world space, so a child of an already placed parent
// gets the full world position, not an offset. Every call makes its own mesh and material, both
// owned by the new object's components.
GameObject* meshChild(const std::string& name, Mesh mesh, Transform& parent, Vec3 position) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    go->transform().setPosition(position);
    go->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
    go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(name));
    return go;
}

// Takes full edge lengths, unlike the mesh builder's box, which takes half extents as axis
// vectors. The centre is local to the object.
void solidBox(GameObject& go, Vec3 centre, Vec3 size) {
    auto* box = go.addComponent<BoxCollider>();
    box->setCenter(centre);
    box->setSize(size);
}

/// A stand of rising steps along one side, its back at `back` (local), facing `toward`.
void stand(MeshBuilder& b, Vec3 front, Vec3 toward, float lengthM, const LandmarkLook& k, Color seat) {
    // `front` is the middle of the stand's front edge on the ground, and the steps rise away from
    // `toward`, which must be horizontal and of unit length because it is scaled directly into
    // distances.
    const Vec3 along = Vec3::cross(Vec3::up(), toward);
    const float step = k.standDepthM / static_cast<float>(k.standSteps);
    for (int i = 0; i < k.standSteps; ++i) {
        // Each step is a solid block down to the ground. With 4 steps over 7 m depth and 5 m
        // height, the first is 1.25 m high and centred 0.875 m behind the front; the last is 5 m
        // high and centred 6.125 m behind it.
        const float h = k.standHeightM * static_cast<float>(i + 1) / static_cast<float>(k.standSteps);
        const Vec3 c = front - toward * (step * (static_cast<float>(i) + 0.5f)) + Vec3(0, h * 0.5f, 0);
        b.box(c, along * (lengthM * 0.5f), {0, h * 0.5f, 0}, toward * (step * 0.5f), i % 2 ? seat : k.concrete);
    }
}

/// A lattice of four corner posts with cross braces from `from` up by `heightM`.
void lattice(MeshBuilder& b, Vec3 from, float widthM, float heightM, float bayM, Color c) {
    const float h = widthM * 0.5f;
    const Vec3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (const Vec3& corner : corners) b.bar(from + corner, from + corner + Vec3(0, heightM, 0), 0.22f, c);
    // Only whole bays are braced: 38 m in bays of 2.5 m gives 15 bays and leaves the top 0.5 m
    // bare. The 0.01 m tolerance keeps rounding in the summed height from dropping a last bay that
    // fits exactly, as with 24 m in bays of 3 m.
    for (float y = 0; y + bayM <= heightM + 0.01f; y += bayM)
        for (int i = 0; i < 4; ++i) {
            // One diagonal per face and bay, from a corner up to the next one; the modulo closes
            // the fourth face back to the first corner.
            const Vec3 a = from + corners[i] + Vec3(0, y, 0), d = from + corners[(i + 1) % 4] + Vec3(0, y + bayM, 0);
            b.bar(a, d, 0.12f, c);
        }
}

}  // namespace

GameObject* buildStadium(Vec3 centre, Vec2 pitch, Transform& parent) {
    const LandmarkLook k;
    MeshBuilder field;
    const float hx = pitch.x * 0.5f, hz = pitch.y * 0.5f;
    constexpr int kBands = 8;
    // Mown bands across the pitch, 9.5 m each for a length of 76 m. They lie 3 cm above the origin
    // so that they do not share a plane with ground at that height.
    for (int i = 0; i < kBands; ++i) {
        const float z0 = -hz + pitch.y * static_cast<float>(i) / kBands, z1 = z0 + pitch.y / kBands;
        field.quad({-hx, 0.03f, z0}, {-hx, 0.03f, z1}, {hx, 0.03f, z1}, {hx, 0.03f, z0}, Vec3::up(),
                   i % 2 ? k.grass : k.grassStripe);
    }
    const auto line = [&](Vec3 a, Vec3 b) { field.bar(a + Vec3(0, 0.03f, 0), b + Vec3(0, 0.03f, 0), 0.25f, k.chalk); };
    line({-hx, 0, -hz}, {hx, 0, -hz});
    line({hx, 0, -hz}, {hx, 0, hz});
    line({hx, 0, hz}, {-hx, 0, hz});
    line({-hx, 0, hz}, {-hx, 0, -hz});
    line({-hx, 0, 0}, {hx, 0, 0});
    GameObject* root = meshChild("Stadium", field.build("stadium pitch"), parent, centre);

    MeshBuilder stands;
    // Gaps at the west end let cars in from the ring road.
    const float gap = 10.0f, sideLength = (pitch.y - gap) * 0.5f;
    // The front edges stand 1 m outside the chalk lines. The colliders further down repeat the
    // same offsets, so both must change together.
    stand(stands, {hx + 1, 0, 0}, {-1, 0, 0}, pitch.y, k, k.seatB);
    stand(stands, {0, 0, hz + 1}, {0, 0, -1}, pitch.x, k, k.seatA);
    stand(stands, {0, 0, -hz - 1}, {0, 0, 1}, pitch.x, k, k.seatA);
    // For a 76 m pitch each western half is 33 m long and centred 21.5 m from the middle, covering
    // 5 m to 38 m and leaving the 10 m gap. The pitch must be longer than the gap, or nothing is
    // left for the halves.
    stand(stands, {-hx - 1, 0, (gap + sideLength) * 0.5f}, {1, 0, 0}, sideLength, k, k.seatB);
    stand(stands, {-hx - 1, 0, -(gap + sideLength) * 0.5f}, {1, 0, 0}, sideLength, k, k.seatB);
    // Passes `centre` again although the parent already stands there, because meshChild takes a
    // world position.
    GameObject* seats = meshChild("Stands", stands.build("stadium stands"), root->transform(), centre);
    // One full-height box per stand replaces the steps, so a car stops at the front edge instead
    // of climbing them.
    const float d = k.standDepthM, y = k.standHeightM * 0.5f;
    solidBox(*seats, {hx + 1 + d * 0.5f, y, 0}, {d, k.standHeightM, pitch.y});
    solidBox(*seats, {0, y, hz + 1 + d * 0.5f}, {pitch.x, k.standHeightM, d});
    solidBox(*seats, {0, y, -hz - 1 - d * 0.5f}, {pitch.x, k.standHeightM, d});
    for (const float side : {1.0f, -1.0f})
        solidBox(*seats, {-hx - 1 - d * 0.5f, y, side * (gap + sideLength) * 0.5f}, {d, k.standHeightM, sideLength});
    return root;
}

GameObject* buildStadiumLights(Vec3 centre, Vec2 pitch, Transform& parent) {
    const LandmarkLook k;
    MeshBuilder b;
    // Puts the masts 2 m behind the backs of the stands: for a 44 m wide pitch the back is at 22 +
    // 1 + 7 = 30 m and the mast at 32 m.
    const float hx = pitch.x * 0.5f + k.standDepthM + 3.0f, hz = pitch.y * 0.5f + k.standDepthM + 3.0f;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) {
            const Vec3 foot{sx * hx, 0, sz * hz};
            lattice(b, foot, 1.2f, k.mastHeightM, 3.0f, k.mast);
            // The lamp bank leans in towards the pitch.
            const Vec3 in = Vec3(-sx, 0, -sz).normalized();
            const Vec3 across = Vec3::cross(Vec3::up(), in);
            const Vec3 top = foot + Vec3(0, k.mastHeightM + 1.6f, 0);
            b.box(top, across * 3.2f, {0, 1.6f, 0}, in * 0.3f, k.lampFrame);
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) {
                    // Columns sit at -2.4, -0.8, 0.8 and 2.4 m, rows at -1, 0 and 1 m. The lamps'
                    // backs sink 1 cm into the frame's front face, so no gap shows between them.
                    const Vec3 c = top + in * 0.34f + across * (-2.4f + 1.6f * col) + Vec3(0, -1.0f + 1.0f * row, 0);
                    b.box(c, across * 0.65f, {0, 0.4f, 0}, in * 0.05f, k.lamp);
                }
        }
    return meshChild("StadiumLights", b.build("stadium lights"), parent, centre);
}

GameObject* buildCrane(Vec3 base, Transform& parent) {
    const LandmarkLook k;
    MeshBuilder b;
    // The steel frame of the building going up beside the crane.
    const Vec3 frame{14, 0, 0};
    // Columns rise from levels 0 to 3 and beams lie on levels 1 to 4, so the frame ends with beams
    // at 16 m and no loose column ends. The x and z limits stop beams at the outer columns.
    for (int floor = 0; floor <= 4; ++floor) {
        const float y = 4.0f * static_cast<float>(floor);
        for (float x = -8; x <= 8; x += 8)
            for (float z = -6; z <= 6; z += 6) {
                if (floor < 4) b.bar(frame + Vec3(x, y, z), frame + Vec3(x, y + 4.0f, z), 0.4f, k.girder);
                if (floor > 0 && x < 8) b.bar(frame + Vec3(x, y, z), frame + Vec3(x + 8, y, z), 0.3f, k.girder);
                if (floor > 0 && z < 6) b.bar(frame + Vec3(x, y, z), frame + Vec3(x, y, z + 6), 0.3f, k.girder);
            }
    }
    const float h = k.craneHeightM;
    lattice(b, {}, k.towerM, h, 2.5f, k.craneYellow);
    // From here heights stack on the tower top: with h = 38 this block fills 38 to 40.4 m, and the
    // jib starts at 40.35 m, overlapping slightly so the parts look joined.
    b.box({0, h + 1.2f, 0}, {1.3f, 0, 0}, {0, 1.2f, 0}, {0, 0, 1.3f}, k.craneYellow);
    // The jib reaches over the frame; the counter-jib carries its weights the other way.
    b.box({k.jibM * 0.5f, h + 2.8f, 0}, {k.jibM * 0.5f, 0, 0}, {0, 0.45f, 0}, {0, 0, 0.7f}, k.craneYellow);
    b.box({-k.counterJibM * 0.5f, h + 2.8f, 0}, {k.counterJibM * 0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1.0f}, k.craneYellow);
    b.box({-k.counterJibM + 1.5f, h + 1.6f, 0}, {1.4f, 0, 0}, {0, 1.2f, 0}, {0, 0, 1.2f}, k.counterweight);
    b.bar({0, h + 2.4f, 0}, {0, h + 7.0f, 0}, 0.35f, k.craneYellow);
    b.bar({0, h + 7.0f, 0}, {k.jibM, h + 3.2f, 0}, 0.12f, k.mast);
    b.bar({0, h + 7.0f, 0}, {-k.counterJibM, h + 3.2f, 0}, 0.12f, k.mast);
    // The hook hangs above the frame: its block spans 19 to 20 m, clear of the top beams at 16 m.
    const Vec3 hook{frame.x + 2, 0, 0};
    b.bar(hook + Vec3(0, h + 2.4f, 0), hook + Vec3(0, 20.0f, 0), 0.06f, k.lampFrame);
    b.box(hook + Vec3(0, 19.5f, 0), {0.4f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.4f}, k.lampFrame);
    GameObject* crane = meshChild("BuildCityCrane", b.build("tower crane"), parent, base);
    // Only the tower gets a collider; the steel frame and the jibs are drawn without one.
    solidBox(*crane, {0, h * 0.5f, 0}, {k.towerM, h, k.towerM});
    return crane;
}

}  // namespace skid::content
