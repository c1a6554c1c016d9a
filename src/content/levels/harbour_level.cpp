// Build index 6, "Harbour": a drift course on the container quays, one lap against the clock
// with a points task. Cranes stand along the quay edge, the warehouses and container stacks
// make the corners, and a lighthouse on the breakwater marks the far end.
#include <cmath>

#include "content/levels/landmarks.h"
#include "content/levels/level_dressing.h"
#include "content/levels/level_mission.h"
#include "content/levels/level_parts.h"
#include "content/levels/levels.h"
#include "content/world/world_meshes.h"
#include "game/race/waypoints.h"
#include "platform/scene.h"

namespace skid::content {

namespace {

// harbourLand and harbourShape build their own default copies, so a value has to be changed here;
// changing buildHarbour's copy would leave the land and the course behind.
struct HarbourValues {
    float routeSpacingM = 20.0f;
    float driftSeconds = 90.0f;  // one lap against this clock
    float driftTask = 500.0f;    // drift points that complete the level
    float quayHeightM = 1.5f;
    float quayEdgeZ = 150.0f;  // the sea beyond
    // 330 less the sea's 180 m half depth is 150, the quay's edge, so the two have to move
    // together. The surface lies 2 m below the quay.
    Vec3 seaCentre{0.0f, -0.5f, 330.0f};
};

float harbourLand(float x, float z) {
    const HarbourValues v;
    // The quay, falling to the sea floor past its edge; a low rise inland.
    if (z > v.quayEdgeZ) return v.quayHeightM - std::min(8.0f, (z - v.quayEdgeZ) * 0.8f);
    // Flat at quay height until z passes -200 or x passes 330 either way. The two rises add up in
    // the corners: z = -300 alone gives 1.5 + 10 = 11.5.
    return v.quayHeightM + std::max(0.0f, -z - 200.0f) * 0.1f + std::max(0.0f, std::fabs(x) - 330.0f) * 0.2f;
}

// The first leg runs towards +z with the infield on its right, which is why the barrier in
// buildHarbour goes on side -1.
CourseShape harbourShape() {
    CourseShape shape;
    shape.widthM = 16.0f;  // room to slide
    const float points[][2] = {{-160, -60}, {-160, 40}, {-130, 110}, {-50, 125}, {10, 95},  {60, 120},
                               {140, 115},  {170, 50},  {130, -10},  {150, -80}, {110, -140}, {30, -120},
                               {-20, -60},  {-80, -40}, {-120, -130}};
    // The whole course is level at quay height, so the land under it ends up at 1.5 - 0.8 = 0.7.
    for (const auto& p : points) shape.control.push_back({p[0], HarbourValues{}.quayHeightM, p[1]});
    return shape;
}

LevelLook harbourLook() {
    LevelLook look;
    look.grassA = Color::fromBytes(150, 150, 146);  // concrete slabs
    look.grassB = Color::fromBytes(140, 140, 138);
    look.rock = Color::fromBytes(110, 104, 96);
    look.road = {Color::fromBytes(66, 68, 74), Color::fromBytes(250, 200, 40), Color::fromBytes(250, 200, 40),
                 Color::fromBytes(30, 30, 34)};
    look.wall = Color::fromBytes(250, 200, 40);
    look.wallStripe = Color::fromBytes(30, 30, 34);
    look.sky.skyZenith = Color::fromBytes(80, 120, 170);
    look.sky.skyHorizon = Color::fromBytes(210, 200, 190);
    look.sky.sunEulerDegrees = {25.0f, 120.0f, 0.0f};  // a low evening sun over the sea
    return look;
}

// Props on the quay take its height directly instead of asking landHeight, which works because
// harbourLand is flat over the area they stand in.
void buildLandmarks(const CourseLine& line, const HarbourValues& v) {
    const float y = v.quayHeightM;
    levelMesh("Sea", waterMesh(500.0f, 180.0f, 10.0f, Color::fromBytes(30, 90, 150, 200)), v.seaCentre);
    for (int k = 0; k < 5; ++k) {
        // Five cranes from x = -200 to 160. At z = 142 the feet reach 147, short of the edge at
        // 150, while the unrotated boom points along +z and ends at 176, over the water.
        GameObject* crane = levelMesh("Crane" + std::to_string(k + 1),
                                      craneMesh(30.0f, 34.0f, Color::fromBytes(220, 60, 40), Color::fromBytes(240, 240, 240)),
                                      {-200.0f + 90.0f * k, y, v.quayEdgeZ - 8.0f});
        crane->addComponent<BoxCollider>()->setSize({12, 4, 12});
    }
    const Color boxes[] = {Color::fromBytes(200, 50, 40), Color::fromBytes(40, 100, 180), Color::fromBytes(60, 150, 80),
                           Color::fromBytes(230, 160, 40), Color::fromBytes(120, 120, 130)};
    const Vec3 stacks[] = {{-90, 0, 60}, {90, 0, 40}, {60, 0, -60}, {-70, 0, -100}, {220, 0, -40}, {-230, 0, 20}};
    // Runs on from the stacks into the sheds, so the names go from Containers1 to Containers6 and
    // then from Warehouse7 to Warehouse9.
    int n = 0;
    for (Vec3 s : stacks) {
        ++n;
        // Odd stacks keep their long side along z; even ones are turned a quarter to vary the
        // corners.
        GameObject* stack = levelMesh("Containers" + std::to_string(n), containerStackMesh(5, 3, boxes, 5),
                                      {s.x, y, s.z}, false, Quat::euler(0, n % 2 ? 0.0f : 90.0f, 0));
        auto* box = stack->addComponent<BoxCollider>();
        // Fits the 5 by 3 stack: 5 * 2.5 + 4 * 0.1 = 12.9 m wide and 3 * 2.6 = 7.8 m high, raised
        // by half so the box starts at the ground. Another stack size needs new numbers here.
        box->setCenter({0, 3.9f, 0});
        box->setSize({13, 7.8f, 12});
    }
    const Vec3 sheds[] = {{0, 0, 20}, {-230, 0, -150}, {200, 0, -170}};
    for (Vec3 s : sheds) {
        GameObject* shed = levelMesh("Warehouse" + std::to_string(++n),
                                     buildingMesh({40, 14, 26}, Color::fromBytes(180, 176, 160), Color::fromBytes(90, 96, 110),
                                                  Color::fromBytes(60, 70, 90)),
                                     {s.x, y, s.z});
        auto* box = shed->addComponent<BoxCollider>();
        // Half the height, which puts the foot of the box at the shed's origin.
        box->setCenter({0, 7, 0});
        box->setSize({40, 14, 26});
    }
    levelMesh("Breakwater", buildingMesh({12, 2, 160}, Color::fromBytes(120, 116, 110), Color::fromBytes(120, 116, 110),
                                         Color::fromBytes(120, 116, 110)),
              {260.0f, -0.5f, 260.0f});
    // The 1.5 is the breakwater's -0.5 plus its 2 m height, so the tower stands on top of it.
    levelMesh("Lighthouse", lighthouseMesh(22.0f, Color::fromBytes(240, 240, 236), Color::fromBytes(40, 110, 60)),
              {260.0f, 1.5f, 330.0f});
    levelMesh("StartGantry", gantryMesh(line.widthM + 4.0f, 7.0f, Color::fromBytes(30, 30, 34), Color::fromBytes(250, 200, 40)),
              line.at(0), false, Quat::lookRotation(line.direction(0)));
}

LevelDressing harbourDressing(const HarbourValues& v, const LevelLook& look, const std::vector<Vec3>& parked) {
    LevelDressing d;
    d.woods.seed = 6;
    d.woods.forestAbove = 0.7f;
    d.woods.rimForestAbove = 0.55f;
    d.woods.rockChance = 0.06f;
    d.lampSpacingM = 40.0f;
    // The same half sizes as the Sea mesh, written out again; resize both together.
    d.waters = {{v.seaCentre, 500.0f, 180.0f}};
    d.clearSpots = parked;
    d.horizon.fog = look.sky.skyHorizon;
    return d;
}

// Sample 0 is the start throughout: the ground, the route, the spawn and the gantry all use it, so
// a moved start has to change in each. The route comes before the mission, which takes its winning
// score from the route's count.
void buildHarbour() {
    const HarbourValues v;
    const LevelLook look = harbourLook();
    const CourseLine line = smoothCourse(harbourShape());
    LandShape land;
    land.hills = harbourLand;
    land.sizeM = 800.0f;
    // Cells are 16 m, with grid lines at z = 144 and 160. Away from the course the quay's drop is
    // therefore drawn as one slope between those two, not as a sharp edge at 150.
    land.cells = 50;
    buildSunAndSky(look.sky);
    buildCourseGround(line, land, look, 0);
    // Barriers on the outside of the lap, between the course and the quay edge and stacks.
    buildCourseWalls(line, look, {{-1, 0, line.count()}}, 1.0f);
    buildLandmarks(line, v);

    Waypoints_Holder* route = layCourseRoute(line, 0, v.routeSpacingM);
    Transform* spawn = buildPlayerStart(line, 0);
    const std::vector<ParkedSpot> parked{{{-40.0f, v.quayHeightM, 20.0f}, 90.0f},
                                         {{40.0f, v.quayHeightM, 40.0f}, 0.0f},
                                         {{-200.0f, v.quayHeightM, -150.0f}, 180.0f}};
    buildParkedCars(parked, {8, 10, 12});
    // The 170 is 10 m less than the drawn sea, so this area starts at z = 160, where the floor has
    // reached its lowest.
    const LevelGame game = buildLevelGame(*spawn, {v.seaCentre, 500.0f, 170.0f});
    MissionValues challenge;
    challenge.drifting = true;
    challenge.winScore = lapsProgress(route->count(), 1);
    challenge.driftSeconds = v.driftSeconds;
    challenge.driftTask = v.driftTask;
    // No rivals: the list is empty, and the clock and the drift task set the challenge.
    buildMission(game, *route, {}, challenge);
    // The dressing wants bare positions for its clear spots, so the parking angles are dropped.
    std::vector<Vec3> spots;
    for (const ParkedSpot& p : parked) spots.push_back(p.position);
    dressLevel(line, land, harbourDressing(v, look, spots));
}

}  // namespace

void registerHarbourLevel() { SceneManager::registerScene(kHarbourScene, "Harbour", buildHarbour); }

}  // namespace skid::content
