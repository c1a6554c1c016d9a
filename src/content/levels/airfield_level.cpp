// Build index 7, "Airfield": a time trial round a disused airfield, one lap within a time
// limit: flat out down the runway, a hairpin at its end, back along the taxiway past the
// hangars and the control tower, and a twisty loop round the fuel farm.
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

// The pond's x and z are repeated as plain numbers in airfieldLand, which digs its hollow, so
// moving the pond means changing both.
struct AirfieldValues {
    float routeSpacingM = 24.0f;
    float timeLimitSeconds = 95.0f;  // one lap within this
    Vec3 pondCentre{-250.0f, -1.5f, 200.0f};
};

// Adds three shapes: rolling ground of at most 2 m up or down, a rim that climbs 0.3 m per metre
// beyond 320 m from the origin (30 m high at 420 m), and a hollow for the pond. The hollow is 6 m
// deep at its centre and shrinks to 6 / e, about 2.2 m, at 40 m from it. At the pond's centre the
// sum is about -5.3 m, well under the water level of -1.5 m.
float airfieldLand(float x, float z) {
    const float far = std::max(0.0f, std::hypot(x, z) - 320.0f);
    const float dx = x + 250.0f, dz = z - 200.0f;
    return 2.0f * std::sin(x / 70.0f) * std::sin(z / 90.0f) + far * 0.3f - 6.0f * std::exp(-(dx * dx + dz * dz) / 1600.0f);
}

CourseShape airfieldShape() {
    CourseShape shape;
    shape.widthM = 14.0f;
    // Pairs of x and z in driving order. The first four share x = -40 and form the 460 m straight;
    // the last point lies about 38 m from the first, bringing the lap back to its start.
    const float points[][2] = {{-40, -250}, {-40, -100}, {-40, 60},  {-40, 210}, {-10, 255}, {30, 230},
                               {35, 150},   {80, 110},   {130, 140}, {175, 100}, {150, 40},  {175, -20},
                               {130, -60},  {60, -60},   {40, -140}, {60, -220}, {20, -285}, {-25, -285}};
    // Control points take half the height of the hills, so the road rises and dips less than the
    // land: 2 m of hill gives 1 m of road.
    for (const auto& p : points) shape.control.push_back({p[0], airfieldLand(p[0], p[1]) * 0.5f, p[1]});
    return shape;
}

LevelLook airfieldLook() {
    LevelLook look;
    look.grassA = Color::fromBytes(150, 166, 86);  // dry summer grass
    look.grassB = Color::fromBytes(138, 156, 80);
    look.rock = Color::fromBytes(150, 140, 118);
    look.road = {Color::fromBytes(78, 78, 82), Color::fromBytes(248, 248, 248), Color::fromBytes(40, 120, 210),
                 Color::fromBytes(248, 248, 248)};
    look.road.dashEvery = 4;
    look.wall = Color::fromBytes(240, 240, 236);
    look.wallStripe = Color::fromBytes(40, 120, 210);
    look.sky.skyZenith = Color::fromBytes(70, 130, 210);
    return look;
}

void buildLandmarks(const CourseLine& line, const LandShape& land, const AirfieldValues& v) {
    // Takes heights from landHeight, which is given the course line as well as the hills, instead
    // of calling airfieldLand directly.
    const auto ground = [&](float x, float z) { return Vec3(x, landHeight(land, line, x, z), z); };
    // The runway beside the straight: a wide band with its threshold bars.
    levelMesh("Runway", buildingMesh({40, 0.05f, 560}, Color::fromBytes(90, 90, 96), Color::fromBytes(90, 90, 96),
                                     Color::fromBytes(90, 90, 96)),
              ground(-75.0f, -20.0f) + Vec3(0, -0.02f, 0));
    // The hangars stand in a row along z at 120, 50 and -20, all at x = 230.
    for (int k = 0; k < 3; ++k) {
        GameObject* hangar = levelMesh("Hangar" + std::to_string(k + 1),
                                       hangarMesh({36, 16, 30}, Color::fromBytes(170, 176, 170), Color::fromBytes(50, 56, 60)),
                                       ground(230.0f, 120.0f - 70.0f * k), false, Quat::euler(0, -90, 0));
        auto* box = hangar->addComponent<BoxCollider>();
        // A centre at 6 with a height of 12 makes the box span 0 to 12 m above the hangar's base.
        // It is given in the hangar's own axes, before the quarter turn.
        box->setCenter({0, 6, 0});
        box->setSize({36, 12, 30});
    }
    GameObject* tower = levelMesh("ControlTower", controlTowerMesh(22.0f, Color::fromBytes(236, 232, 220), Color::fromBytes(60, 90, 120)),
                                  ground(100.0f, 40.0f));
    tower->addComponent<BoxCollider>()->setSize({6, 50, 6});
    // k % 2 picks the column and k / 2 the row of a two by two grid 22 m apart: k = 3 lands at x =
    // 132, z = -152.
    for (int k = 0; k < 4; ++k) {
        GameObject* tank = levelMesh("FuelTank" + std::to_string(k + 1),
                                     waterTowerMesh(14.0f, Color::fromBytes(230, 230, 226), Color::fromBytes(120, 120, 126)),
                                     ground(110.0f + 22.0f * (k % 2), -130.0f - 22.0f * (k / 2)));
        tank->addComponent<BoxCollider>()->setSize({6, 30, 6});
    }
    levelMesh("Pond", waterMesh(34.0f, 34.0f, 4.0f, Color::fromBytes(50, 110, 170, 200)), v.pondCentre);
    // The gantry is 4 m wider than the road, 18 m in all, and turned to face along the course at
    // its first point.
    levelMesh("StartGantry", gantryMesh(line.widthM + 4.0f, 7.0f, Color::fromBytes(40, 40, 46), Color::fromBytes(40, 120, 210)),
              line.at(0), false, Quat::lookRotation(line.direction(0)));
}

// The water entry repeats the pond's centre and the 34 m used for its mesh, so the dressing knows
// the same pond that is drawn. Fog takes the sky's horizon colour so that distant land fades into
// the sky.
LevelDressing airfieldDressing(const AirfieldValues& v, const LevelLook& look) {
    LevelDressing d;
    d.woods.seed = 7;
    d.woods.forestAbove = 0.68f;
    d.woods.rimForestAbove = 0.5f;
    d.woods.poplarShare = 0.3f;
    d.lampSpacingM = 45.0f;
    d.fenceShare = 0.5f;
    d.waters = {{v.pondCentre, 34.0f, 34.0f}};
    d.horizon.fog = look.sky.skyHorizon;
    d.horizon.grass = Color::fromBytes(124, 138, 96);
    d.horizon.rock = Color::fromBytes(150, 150, 126);
    return d;
}

void buildAirfield() {
    const AirfieldValues v;
    const LevelLook look = airfieldLook();
    // One smoothed line serves the ground, walls, landmarks, route, start and dressing, so they
    // all agree on where the road runs.
    const CourseLine line = smoothCourse(airfieldShape());
    LandShape land;
    land.hills = airfieldLand;
    land.sizeM = 820.0f;
    land.cells = 70;
    buildSunAndSky(look.sky);
    buildCourseGround(line, land, look, 0);
    // The sides -1 and 1 are both walled from index 0 to line.count(), the whole length of the
    // course.
    buildCourseWalls(line, look, {{-1, 0, line.count()}, {1, 0, line.count()}}, 0.9f);
    buildLandmarks(line, land, v);

    Waypoints_Holder* route = layCourseRoute(line, 0, v.routeSpacingM);
    Transform* spawn = buildPlayerStart(line, 0);
    // The pond is passed with 30 m here, 4 m less than the 34 m of the drawn water.
    const LevelGame game = buildLevelGame(*spawn, {v.pondCentre, 30.0f, 30.0f});
    MissionValues trial;
    trial.timed = true;
    // The goal is computed from the number of waypoints actually laid, so the route must exist
    // first, and a change of routeSpacingM carries over to it.
    trial.winScore = lapsProgress(route->count(), 1);
    trial.timeLimitSeconds = v.timeLimitSeconds;
    buildMission(game, *route, {}, trial);
    dressLevel(line, land, airfieldDressing(v, look));
}

}  // namespace

// Hands over the builder without running it; nothing of the level is created by registering.
void registerAirfieldLevel() { SceneManager::registerScene(kAirfieldScene, "Airfield", buildAirfield); }

}  // namespace skid::content
