/*
 * Builds the fixed scenery of the free ride in one pass: sky, ground, hills, roads, jump, bowl,
 * lake, buildings, barriers and finally the spawn points it returns. meshObject makes a drawn
 * object, decoration hangs paint on one, and solidFromMesh turns the mesh an object holds at that
 * moment into its collider. Colours come from Palette and a few drawing values from Look, while
 * places and sizes come from the layout, except the buildings', which are listed in the code. Each
 * run creates a new set of objects, so call it once per scene.
 */
#include "content/world/free_ride_world.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scene_parts.h"
#include "content/world/area_barriers.h"
#include "content/world/horizon.h"
#include "content/world/road_network.h"
#include "content/world/world_meshes.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

struct Palette {
    Color grassA = Color::fromBytes(96, 158, 72);
    Color grassB = Color::fromBytes(84, 142, 62);
    Color asphalt = Color::fromBytes(62, 64, 70);
    Color line = Color::fromBytes(240, 238, 228);
    Color pavement = Color::fromBytes(150, 148, 142);
    Color kerbA = Color::fromBytes(205, 40, 38);
    Color kerbB = Color::fromBytes(240, 240, 236);
    Color rampTop = Color::fromBytes(240, 130, 30);
    Color rampSide = Color::fromBytes(92, 98, 110);  // steel plate behind the frame
    Color rampFrame = Color::fromBytes(176, 182, 190);
    Color rampEdge = Color::fromBytes(250, 250, 245);
    Color rampLipA = Color::fromBytes(250, 210, 40);
    Color rampLipB = Color::fromBytes(30, 30, 34);
    BowlLook bowl{.floor = Color::fromBytes(168, 170, 176),
                  .bankA = Color::fromBytes(110, 150, 210),
                  .bankB = Color::fromBytes(196, 204, 216),
                  .kerbA = Color::fromBytes(205, 40, 38),
                  .kerbB = Color::fromBytes(240, 240, 236),
                  .berm = Color::fromBytes(92, 150, 68)};
    Color bowlPaint = Color::fromBytes(250, 200, 40);
    Color water = Color::fromBytes(38, 112, 196, 190);
    Color waterShine = Color::fromBytes(200, 210, 220);
    Color lakeBed = Color::fromBytes(22, 60, 92);
    Color sand = Color::fromBytes(214, 196, 140);
    Color windows = Color::fromBytes(52, 70, 96);
    /// Walls of the buildings in turn, each with the roof that goes with it.
    std::vector<std::pair<Color, Color>> walls = {
        {Color::fromBytes(232, 214, 180), Color::fromBytes(150, 80, 60)},
        {Color::fromBytes(170, 200, 226), Color::fromBytes(70, 80, 96)},
        {Color::fromBytes(226, 150, 120), Color::fromBytes(110, 60, 50)},
        {Color::fromBytes(196, 222, 180), Color::fromBytes(70, 96, 70)},
        {Color::fromBytes(240, 236, 226), Color::fromBytes(90, 90, 96)},
        {Color::fromBytes(210, 180, 220), Color::fromBytes(96, 70, 110)},
    };
};

/// The sky, sun and fog of the free ride.
struct Look {
    SkyLook sky;
    float shoreM = 5.0f;
    float waterCellM = 4.0f;
    /// The grass is one colour: the fine cells the wheels' rays need are drawn as a few large ones.
    int groundDrawnCells = 4;
};

// Each call makes its own material, so recolouring one object, as addLake does with the water,
// leaves the others alone.
GameObject* meshObject(const char* name, Mesh mesh, Vec3 position) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    auto shared = std::make_shared<Mesh>(std::move(mesh));
    go->addComponent<MeshFilter>()->mesh = shared;
    go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(name));
    return go;
}

/// Paint and trim drawn with `parent`, with no collider of its own.
GameObject* decoration(const char* name, Mesh mesh, GameObject& parent) {
    // Made at the origin and then attached, so the paint sits in the parent's frame and its mesh
    // must be built to the parent's dimensions.
    GameObject* go = meshObject(name, std::move(mesh), {});
    go->transform().setParent(&parent.transform(), false);
    return go;
}

// Needs a MeshFilter with its mesh already set. The collider is given that mesh, not the filter,
// so swapping the drawn mesh afterwards leaves the collision shape as it was.
void solidFromMesh(GameObject& go) {
    go.addComponent<MeshCollider>()->setMesh(go.getComponent<MeshFilter>()->mesh);
}

struct Building {
    Vec3 position;
    Vec3 size;
};


void addLake(const FreeRideLayout& l, const Palette& c, const Look& look) {
    // Neither the shore nor the water gets a collider, so cars meet the ground mesh underneath;
    // the water is told apart by its layer.
    meshObject("LakeShore", lakeBedMesh(l.lakeHalfXM, l.lakeHalfZM, look.shoreM, c.lakeBed, c.sand), l.lakeCentre);
    GameObject* lake = meshObject("Lake", waterMesh(l.lakeHalfXM, l.lakeHalfZM, look.waterCellM, c.water),
                                  l.lakeCentre + Vec3(0, 0.04f, 0));
    lake->setLayer(layers::kWater);
    lake->getComponent<MeshRenderer>()->material()->setColor(Material::kSpecColorProperty, c.waterShine);
}

}  // namespace

const FreeRideLayout& freeRideLayout() {
    static const FreeRideLayout layout;
    return layout;
}

std::array<Transform*, 6> buildFreeRideGround(const FreeRideLayout& l) {
    const Palette c;
    const Look look;
    buildSunAndSky(look.sky);

    // A triangle mesh rather than one huge box: rays against a box hundreds of metres wide come
    // back a centimetre off, which the wheels' suspension feels as jitter.
    GameObject* ground = meshObject("Ground", groundMesh(l.groundSizeM, l.groundCells, c.grassA, c.grassB), {});
    // The order matters: the collider takes the fine mesh, 40 cells of 20 m across the 800 m, and
    // only then does the filter get the one with 4 cells of 200 m. Swapped, the wheels' rays would
    // hit the coarse triangles.
    solidFromMesh(*ground);
    ground->getComponent<MeshFilter>()->mesh =
        std::make_shared<Mesh>(groundMesh(l.groundSizeM, look.groundDrawnCells, c.grassA, c.grassB));
    HorizonLook horizon;
    horizon.clearHalfM = l.groundSizeM * 0.5f;
    horizon.fog = look.sky.skyHorizon;
    buildHorizon(horizon);
    RoadLook roads;
    roads.asphalt = c.asphalt;
    roads.line = c.line;
    roads.kerbA = c.kerbA;
    roads.kerbB = c.kerbB;
    roads.pavement = c.pavement;
    // The dressing measures its lamps and signs from the same default pavement width, so a
    // different value here would leave them out of line with the paving.
    roads.pavementM = RoadNetworkValues{}.pavementM;
    GameObject* tiles = GameObject::create("Roads");
    const auto asphalt = std::make_shared<Material>("Roads");
    for (Mesh& tile : roadsMeshes(freeRideRoadStrips(l, RoadNetworkValues{}), roads)) {
        GameObject* go = GameObject::create("RoadTile");
        go->transform().setParent(&tiles->transform(), false);
        go->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(tile));
        go->addComponent<MeshRenderer>()->materials.push_back(asphalt);
    }

    GameObject* ramp = meshObject("Ramp", rampMesh(l.rampWidthM, l.rampLengthM, l.rampHeightM, c.rampTop, c.rampSide),
                                  l.rampFoot);
    solidFromMesh(*ramp);
    decoration("RampStripes",
               rampStripesMesh(l.rampWidthM, l.rampLengthM, l.rampHeightM, c.rampEdge, c.rampLipA, c.rampLipB, c.rampFrame),
               *ramp);

    GameObject* bowl = meshObject(
        "DriftBowl",
        bowlMesh(l.bowlFlatRadiusM, l.bowlRimRadiusM, l.bowlRimHeightM, l.bowlBermM, 32, c.bowl),
        l.bowlCentre);
    solidFromMesh(*bowl);
    // Rings at 0.35 and 0.75 of the flat radius, 11.2 m and 24 m of 32 m, so the paint stays on
    // the level floor inside the bank.
    decoration("BowlRings", bowlRingsMesh({l.bowlFlatRadiusM * 0.35f, l.bowlFlatRadiusM * 0.75f}, 0.5f, 48, c.bowlPaint),
               *bowl);

    addLake(l, c, look);

    const Building buildings[] = {
        {{40, 0, 160}, {24, 14, 18}},  {{-60, 0, 165}, {30, 22, 16}}, {{-210, 0, -90}, {20, 10, 30}},
        {{210, 0, 120}, {18, 30, 18}}, {{-200, 0, 150}, {26, 12, 20}}, {{200, 0, -160}, {22, 18, 22}},
    };
    std::size_t n = 0;
    for (const Building& b : buildings) {
        // The colours are chosen before n goes up in the name below, so Building0 gets the first
        // pair; past six buildings the pairs start again.
        const auto& [wall, roof] = c.walls[n % c.walls.size()];
        GameObject* house = meshObject(("Building" + std::to_string(n++)).c_str(),
                                       buildingMesh(b.size, wall, roof, c.windows), b.position);
        auto* box = house->addComponent<BoxCollider>();
        // The building stands on its origin, so the box is lifted by half its height: 14 m tall
        // gives a centre at 7 and a box from 0 to 14.
        box->setCenter({0.0f, b.size.y * 0.5f, 0.0f});
        box->setSize(b.size);
    }

    buildAreaBarriers();

    std::array<Transform*, 6> spawns{};
    GameObject* spawnRoot = GameObject::create("SpawnPoints");
    // Layout entry i becomes result i. Spawn3, for one, stands at (0, 0.6, 110) on the ring road's
    // +z side, turned 90 degrees to face +x along it. The returned pointers belong to these scene
    // objects and hold only while they exist.
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        GameObject* p = GameObject::create("Spawn" + std::to_string(i));
        p->transform().setParent(&spawnRoot->transform());
        p->transform().setPositionAndRotation(l.spawnPositions[i], Quat::euler(0.0f, l.spawnHeadings[i], 0.0f));
        spawns[i] = &p->transform();
    }
    return spawns;
}

}  // namespace skid::content
