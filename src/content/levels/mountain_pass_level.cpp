// Build index 8, "MountainPass": a race up a mountain road against five rivals, from the valley
// floor by the river through switchbacks to the pass between two peaks. Guard rails line the
// road, pines thin out with height, and the radio mast at the top shows where the finish is.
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

struct PassValues {
    float routeSpacingM = 22.0f;
    int startSample = 15;  // the grid stands on the road behind it
    int playerSlot = 5;  // at the back: the race is won by overtaking
    RivalValues rivals;
    Vec3 riverCentre{-40.0f, -3.0f, -250.0f};
};

float passHills(float x, float z) {
    // Two peaks either side of the pass at the north, a ridge between, the valley to the south.
    const auto peak = [](float x, float z, float px, float pz, float h, float r) {
        const float dx = x - px, dz = z - pz;
        return h * std::exp(-(dx * dx + dz * dz) / (r * r));
    };
    const float rise = std::clamp((z + 200.0f) / 400.0f, 0.0f, 1.0f) * 95.0f;
    const float bumps = 6.0f * std::sin(x / 37.0f) * std::cos(z / 41.0f);
    const float river = 9.0f * std::exp(-std::pow((z + 250.0f) / 30.0f, 2.0f));
    return rise + bumps + peak(x, z, -170, 230, 140, 110) + peak(x, z, 190, 250, 160, 120) - river;
}

CourseShape passShape() {
    CourseShape shape;
    shape.closed = false;
    shape.widthM = 11.0f;
    // x, road height, z: up the valley, three switchbacks, over the pass.
    const float points[][3] = {{-60, 2, -215}, {-40, 4, -170}, {0, 9, -130},   {80, 16, -110}, {120, 22, -70},
                               {90, 28, -35},  {0, 34, -20},   {-80, 40, -5},  {-110, 47, 35}, {-70, 54, 70},
                               {20, 62, 80},   {90, 70, 105},  {100, 77, 150}, {50, 84, 180},  {0, 90, 210},
                               {10, 92, 270}};
    for (const auto& p : points) shape.control.push_back({p[0], p[1], p[2]});
    return shape;
}

LevelLook passLook() {
    LevelLook look;
    look.grassA = Color::fromBytes(88, 132, 72);
    look.grassB = Color::fromBytes(78, 120, 66);
    look.rock = Color::fromBytes(128, 122, 116);
    look.road = {Color::fromBytes(70, 70, 74), Color::fromBytes(236, 232, 200), Color::fromBytes(236, 236, 232),
                 Color::fromBytes(236, 236, 232)};
    look.road.kerbWidthM = 0.4f;
    look.wall = Color::fromBytes(196, 200, 206);
    look.wallStripe = Color::fromBytes(240, 200, 40);
    look.sky.skyHorizon = Color::fromBytes(200, 218, 232);
    look.sky.fogStartM = 300.0f;
    return look;
}

void buildLandmarks(const CourseLine& line, const LandShape& land, const PassValues& v) {
    const Vec3 top = line.at(line.count() - 1);
    levelMesh("FinishGantry", gantryMesh(line.widthM + 4.0f, 7.0f, Color::fromBytes(50, 50, 56), Color::fromBytes(30, 120, 60)),
              line.at(line.count() - 4), false, Quat::lookRotation(line.direction(line.count() - 4)));
    GameObject* mast = levelMesh("RadioMast", controlTowerMesh(28.0f, Color::fromBytes(220, 220, 226), Color::fromBytes(80, 110, 140)),
                                 {top.x + 30.0f, landHeight(land, line, top.x + 30.0f, top.z), top.z});
    mast->addComponent<BoxCollider>()->setSize({10, 60, 10});
    levelMesh("StartGantry", gantryMesh(line.widthM + 4.0f, 7.0f, Color::fromBytes(50, 50, 56), Color::fromBytes(200, 120, 20)),
              line.at(v.startSample), false, Quat::lookRotation(line.direction(v.startSample)));
    levelMesh("River", waterMesh(400.0f, 22.0f, 8.0f, Color::fromBytes(50, 120, 180, 200)), v.riverCentre);
}

LevelDressing passDressing(const PassValues& v, const LevelLook& look) {
    LevelDressing d;
    d.woods.seed = 8;
    d.woods.pineShare = 0.85f;
    d.woods.poplarShare = 0.0f;
    d.woods.forestAbove = 0.5f;
    d.woods.rockChance = 0.08f;
    d.bendDegrees = 30.0f;
    d.waters = {{v.riverCentre, 400.0f, 22.0f}};
    d.horizon.fog = look.sky.skyHorizon;
    d.horizon.grass = Color::fromBytes(120, 124, 128);
    d.horizon.rock = Color::fromBytes(235, 238, 242);
    d.horizon.layers = {{40.0f, 110.0f, 190.0f, 160.0f, 0.0f}, {180.0f, 170.0f, 270.0f, 220.0f, 0.15f}, {360.0f, 230.0f, 340.0f, 260.0f, 0.35f}};
    return d;
}

void buildMountainPass() {
    const PassValues v;
    const LevelLook look = passLook();
    const CourseLine line = smoothCourse(passShape());
    LandShape land;
    land.hills = passHills;
    land.sizeM = 840.0f;
    land.cells = 96;
    land.shoulderM = 26.0f;
    buildSunAndSky(look.sky);
    buildCourseGround(line, land, look, v.startSample);
    buildCourseWalls(line, look, {{-1, 0, line.count() - 1}, {1, 0, line.count() - 1}});
    buildLandmarks(line, land, v);

    Waypoints_Holder* route = layCourseRoute(line, v.startSample, v.routeSpacingM);
    MissionValues race;
    race.racing = true;
    race.loop = false;
    race.winScore = routeEndProgress(route->count());
    const RaceGrid grid = buildRaceGrid(line, *route, v.startSample, v.playerSlot, v.rivals, false, race.winScore);
    const LevelGame game = buildLevelGame(*grid.spawn, {v.riverCentre, 400.0f, 20.0f});
    buildMission(game, *route, grid.rivals, race);
    dressLevel(line, land, passDressing(v, look));
}

}  // namespace

void registerMountainPassLevel() { SceneManager::registerScene(kMountainPassScene, "MountainPass", buildMountainPass); }

}  // namespace skid::content
