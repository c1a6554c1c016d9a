#include "content/world/free_ride_world.h"

#include <memory>
#include <string>

#include "content/world/world_meshes.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

struct Palette {
    Color grassA = Color::fromBytes(92, 150, 70);
    Color grassB = Color::fromBytes(86, 140, 64);
    Color asphalt = Color::fromBytes(58, 60, 66);
    Color line = Color::fromBytes(235, 230, 210);
    Color rampTop = Color::fromBytes(210, 120, 40);
    Color rampSide = Color::fromBytes(150, 90, 40);
    Color bowlFloor = Color::fromBytes(70, 72, 80);
    Color bowlBank = Color::fromBytes(180, 60, 60);
    Color water = Color::fromBytes(40, 110, 190, 210);
    Color wall = Color::fromBytes(200, 195, 185);
    Color roof = Color::fromBytes(120, 70, 60);
};

GameObject* meshObject(const char* name, Mesh mesh, Vec3 position) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    auto shared = std::make_shared<Mesh>(std::move(mesh));
    go->addComponent<MeshFilter>()->mesh = shared;
    go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(name));
    return go;
}

void solidFromMesh(GameObject& go) {
    go.addComponent<MeshCollider>()->setMesh(go.getComponent<MeshFilter>()->mesh);
}

struct Building {
    Vec3 position;
    Vec3 size;
};

}  // namespace

const FreeRideLayout& freeRideLayout() {
    static const FreeRideLayout layout;
    return layout;
}

std::array<Transform*, 6> buildFreeRideGround(const FreeRideLayout& l) {
    const Palette c;

    GameObject* sun = GameObject::create("Sun");
    sun->transform().setRotation(Quat::euler(50.0f, -30.0f, 0.0f));
    sun->addComponent<Light>()->intensity = 1.1f;

    // A triangle mesh rather than one huge box: rays against a box hundreds of metres wide come
    // back a centimetre off, which the wheels' suspension feels as jitter.
    GameObject* ground = meshObject("Ground", groundMesh(l.groundSizeM, l.groundCells, c.grassA, c.grassB), {});
    solidFromMesh(*ground);

    meshObject("RoadLoop", roadLoopMesh(l.loopHalfXM, l.loopHalfZM, l.roadWidthM, c.asphalt, c.line), {});
    // Straights across the middle join the loop to the jump and the bowl.
    meshObject("RoadNorthSouth", roadStripMesh(l.loopHalfZM, l.roadWidthM, c.asphalt, c.line), {});
    GameObject* eastWest = meshObject("RoadEastWest", roadStripMesh(l.loopHalfXM, l.roadWidthM, c.asphalt, c.line), {});
    eastWest->transform().setRotation(Quat::euler(0.0f, 90.0f, 0.0f));

    GameObject* ramp = meshObject("Ramp", rampMesh(l.rampWidthM, l.rampLengthM, l.rampHeightM, c.rampTop, c.rampSide),
                                  l.rampFoot);
    solidFromMesh(*ramp);

    GameObject* bowl = meshObject("DriftBowl",
                                  bowlMesh(l.bowlFlatRadiusM, l.bowlRimRadiusM, l.bowlRimHeightM, 32, c.bowlFloor, c.bowlBank),
                                  l.bowlCentre);
    solidFromMesh(*bowl);

    GameObject* lake = meshObject("Lake", waterMesh(l.lakeHalfXM, l.lakeHalfZM, c.water), l.lakeCentre + Vec3(0, 0.04f, 0));
    lake->setLayer(layers::kWater);

    const Building buildings[] = {
        {{40, 0, 160}, {24, 14, 18}},  {{-60, 0, 165}, {30, 22, 16}}, {{-210, 0, -90}, {20, 10, 30}},
        {{210, 0, 120}, {18, 30, 18}}, {{-200, 0, 150}, {26, 12, 20}}, {{200, 0, -160}, {22, 18, 22}},
    };
    int n = 0;
    for (const Building& b : buildings) {
        GameObject* house = meshObject(("Building" + std::to_string(n++)).c_str(), buildingMesh(b.size, c.wall, c.roof),
                                       b.position);
        auto* box = house->addComponent<BoxCollider>();
        box->setCenter({0.0f, b.size.y * 0.5f, 0.0f});
        box->setSize(b.size);
    }

    std::array<Transform*, 6> spawns{};
    GameObject* spawnRoot = GameObject::create("SpawnPoints");
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        GameObject* p = GameObject::create("Spawn" + std::to_string(i));
        p->transform().setParent(&spawnRoot->transform());
        p->transform().setPositionAndRotation(l.spawnPositions[i], Quat::euler(0.0f, l.spawnHeadings[i], 0.0f));
        spawns[i] = &p->transform();
    }
    return spawns;
}

}  // namespace skid::content
