// Build index 5, "OldTown": the old map, a race round the streets of a small town against five
// rivals, past the market square with its clock tower, the water tower by the rail yard and
// the canal. Started from the menu's old-map button it is a free ride through the same town.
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

struct OldTownValues {
    float routeSpacingM = 22.0f;
    int laps = 2;
    int startSample = 9;  // up the first avenue, the grid behind on it
    int playerSlot = 5;  // at the back: the race is won by overtaking
    RivalValues rivals;
    Vec3 canalCentre{0.0f, -1.2f, 235.0f};
    float blockM = 46.0f;  // building plots on this grid
};

float townLand(float x, float z) {
    const float canal = 6.0f * std::exp(-std::pow((z - 235.0f) / 18.0f, 2.0f));
    return 0.6f * std::sin(x / 50.0f) + std::max(0.0f, std::hypot(x, z) - 330.0f) * 0.3f - canal;
}

CourseShape townShape() {
    CourseShape shape;
    shape.widthM = 12.0f;
    // Blocks of streets: long avenues with square corners, rounded by the spline.
    const float points[][2] = {{-140, -150}, {-140, -40}, {-140, 60},  {-138, 150}, {-110, 175}, {-40, 178},
                               {-12, 150},   {-10, 80},   {20, 52},    {90, 50},    {118, 80},   {120, 150},
                               {150, 176},   {180, 150},  {182, 40},   {180, -80},  {160, -150}, {100, -160},
                               {40, -120},   {-20, -160}, {-100, -178}};
    for (const auto& p : points) shape.control.push_back({p[0], townLand(p[0], p[1]), p[1]});
    return shape;
}

LevelLook townLook() {
    LevelLook look;
    look.grassA = Color::fromBytes(168, 160, 146);  // paved squares and pavements
    look.grassB = Color::fromBytes(156, 150, 138);
    look.rock = Color::fromBytes(120, 110, 100);
    look.road = {Color::fromBytes(74, 72, 76), Color::fromBytes(236, 236, 226), Color::fromBytes(190, 186, 176),
                 Color::fromBytes(170, 166, 158)};
    look.wall = Color::fromBytes(150, 60, 50);
    look.wallStripe = Color::fromBytes(200, 196, 186);
    look.sky.sunEulerDegrees = {50.0f, 30.0f, 0.0f};
    return look;
}

void buildTown(const CourseLine& line, const LandShape& land, const OldTownValues& v) {
    const Color walls[][2] = {{Color::fromBytes(226, 200, 160), Color::fromBytes(150, 70, 50)},
                              {Color::fromBytes(200, 170, 140), Color::fromBytes(110, 60, 50)},
                              {Color::fromBytes(236, 226, 206), Color::fromBytes(80, 80, 90)},
                              {Color::fromBytes(190, 120, 90), Color::fromBytes(90, 50, 40)}};
    int n = 0;
    for (float x = -300.0f; x <= 300.0f; x += v.blockM)
        for (float z = -300.0f; z <= 300.0f; z += v.blockM) {
            const float clear = distanceToLine(line, x, z);
            if (clear < line.widthM * 0.5f + 20.0f || std::fabs(z - 235.0f) < 30.0f) continue;
            ++n;
            const Vec3 size{26.0f + 8.0f * std::fabs(std::sin(n * 1.3f)), 9.0f + 14.0f * std::fabs(std::cos(n * 0.7f)), 26.0f};
            GameObject* house = levelMesh("House" + std::to_string(n),
                                          buildingMesh(size, walls[n % 4][0], walls[n % 4][1], Color::fromBytes(60, 70, 90)),
                                          {x, land.hills(x, z), z});
            auto* box = house->addComponent<BoxCollider>();
            box->setCenter({0, size.y * 0.5f, 0});
            box->setSize(size);
        }
    // The market square in the middle of the lap with its clock tower.
    GameObject* clock = levelMesh("ClockTower", lighthouseMesh(30.0f, Color::fromBytes(200, 180, 150), Color::fromBytes(170, 150, 120)),
                                  {40.0f, land.hills(40.0f, -40.0f), -40.0f});
    clock->addComponent<BoxCollider>()->setSize({6, 60, 6});
    GameObject* water = levelMesh("WaterTower", waterTowerMesh(26.0f, Color::fromBytes(120, 130, 140), Color::fromBytes(90, 80, 70)),
                                  {240.0f, land.hills(240.0f, -60.0f), -60.0f});
    water->addComponent<BoxCollider>()->setSize({8, 50, 8});
    levelMesh("Canal", waterMesh(330.0f, 14.0f, 6.0f, Color::fromBytes(50, 100, 130, 210)), v.canalCentre);
    levelMesh("StartGantry", gantryMesh(line.widthM + 4.0f, 7.0f, Color::fromBytes(60, 40, 36), Color::fromBytes(150, 60, 50)),
              line.at(v.startSample), false, Quat::lookRotation(line.direction(v.startSample)));
}

LevelDressing townDressing(const OldTownValues& v, const LevelLook& look, const std::vector<Vec3>& parked) {
    LevelDressing d;
    d.woods.seed = 5;
    d.woods.poplarShare = 0.35f;
    d.woods.pineShare = 0.1f;
    d.woods.forestAbove = 0.6f;
    d.lampSpacingM = 30.0f;
    d.waters = {{v.canalCentre, 330.0f, 14.0f}};
    d.clearSpots = parked;
    d.horizon.fog = look.sky.skyHorizon;
    return d;
}

void buildOldTown() {
    const OldTownValues v;
    const LevelLook look = townLook();
    const CourseLine line = smoothCourse(townShape());
    LandShape land;
    land.hills = townLand;
    land.sizeM = 800.0f;
    land.cells = 60;
    buildSunAndSky(look.sky);
    buildCourseGround(line, land, look, v.startSample);
    buildCourseWalls(line, look, {{-1, 0, line.count()}, {1, 0, line.count()}}, 0.8f);
    buildTown(line, land, v);

    Waypoints_Holder* route = layCourseRoute(line, v.startSample, v.routeSpacingM);
    MissionValues race;
    race.racing = race.hasLaps = true;
    race.winScore = lapsProgress(route->count(), v.laps);
    race.lapOnValue = lapsProgress(route->count(), 1);
    const RaceGrid grid = buildRaceGrid(line, *route, v.startSample, v.playerSlot, v.rivals, true, race.winScore);
    Transform* spawn = grid.spawn;
    // A free ride through the town starts somewhere along its streets.
    std::vector<ParkedSpot> starts;
    for (int i : {12, 40, 70, 100})
        if (i < line.count())
            starts.push_back({line.at(i) + Vec3(0, 0.6f, 0), std::atan2(line.direction(i).x, line.direction(i).z) * kRad2Deg});
    buildRandomStart(*spawn, starts);
    // A parked car by the kerb outside the lap, a different one each visit.
    std::vector<ParkedSpot> parked;
    for (int i : {20, 55, 85}) {
        const Vec3 p = line.at(i) - line.right(i) * (line.widthM * 0.5f + 6.0f);
        parked.push_back({{p.x, land.hills(p.x, p.z), p.z}, std::atan2(line.direction(i).x, line.direction(i).z) * kRad2Deg});
    }
    buildParkedCars(parked, {4, 6, 9});
    const LevelGame game = buildLevelGame(*spawn, {v.canalCentre, 330.0f, 12.0f});
    buildMission(game, *route, grid.rivals, race);
    std::vector<Vec3> spots;
    for (const ParkedSpot& p : parked) spots.push_back(p.position);
    for (const ParkedSpot& p : starts) spots.push_back(p.position);
    dressLevel(line, land, townDressing(v, look, spots));
}

}  // namespace

void registerOldTownLevel() { SceneManager::registerScene(kOldTownScene, "OldTown", buildOldTown); }

}  // namespace skid::content
