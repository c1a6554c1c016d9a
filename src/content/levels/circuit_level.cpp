// Build index 3, "Circuit": a closed circuit over rolling grass round a lake, two laps against
// five rivals. Grandstands line the start straight, a lighthouse stands on the lake's point and
// wind turbines on the far hill, so every part of the lap has something to know it by.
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

// buildCircuit makes one const copy and hands it to the landmark and dressing helpers, so the
// drawn lake and the dressing's water agree. circuitHills repeats the centre's 20, 20 as plain
// numbers, so moving the lake means changing both.
struct CircuitValues {
    int laps = 2;
    float routeSpacingM = 24.0f;
    // An index into the smoothed line, not metres. Samples are at least 6 m apart, so 9 lies 54 m
    // or more past the first control point.
    int startSample = 9;  // up the start straight, the grid behind on it
    int playerSlot = 5;  // at the back: the race is won by overtaking
    RivalValues rivals;
    // The height sits inside the basin: circuitHills gives about 3.9 - 10 = -6.1 at this spot, so
    // the water is roughly 3.9 m deep here.
    Vec3 lakeCentre{20.0f, -2.2f, 20.0f};
    float lakeHalfM = 42.0f;
};

float circuitHills(float x, float z) {
    const float rolling = 7.0f * std::sin(x / 95.0f) * std::cos(z / 120.0f) + 4.0f * std::sin((x + z) / 60.0f);
    // The lake's basin in the infield.
    const float dx = x - 20.0f, dz = z - 20.0f;
    // A bell-shaped dip: 10 m at the centre, 10 / e or about 3.7 m at 48 m out, fading without an
    // edge.
    const float basin = 10.0f * std::exp(-(dx * dx + dz * dz) / (48.0f * 48.0f));
    // Beyond the track the land climbs, closing the view.
    const float rim = std::max(0.0f, std::hypot(x, z) - 300.0f) * 0.25f;
    // At the middle of a side of the 900 m land the rim adds (450 - 300) * 0.25 = 37.5 m.
    return rolling - basin + rim;
}

// The order of the points sets the direction of travel. The first leg runs towards +z with the
// lake on its right, so -right is the outside there.
CourseShape circuitShape() {
    CourseShape shape;
    shape.widthM = 13.0f;
    const float points[][2] = {{-150, -110}, {-150, 0},   {-148, 110}, {-120, 170}, {-60, 182}, {-20, 150},
                               {5, 100},     {55, 92},    {115, 130},  {165, 112},  {186, 45},  {165, -30},
                               {110, -62},   {70, -120},  {10, -165},  {-70, -178}, {-128, -160}};
    // The road takes only 0.6 of the hills' height, which softens its climbs; landHeight blends
    // the difference away beside it.
    for (const auto& p : points) shape.control.push_back({p[0], circuitHills(p[0], p[1]) * 0.6f, p[1]});
    return shape;
}

LevelLook circuitLook() {
    LevelLook look;
    look.grassA = Color::fromBytes(98, 160, 70);
    look.grassB = Color::fromBytes(86, 146, 62);
    look.rock = Color::fromBytes(130, 124, 110);
    look.road = {Color::fromBytes(58, 60, 66), Color::fromBytes(240, 238, 228), Color::fromBytes(210, 36, 34),
                 Color::fromBytes(242, 242, 238)};
    return look;
}

void buildLandmarks(const CourseLine& line, const LandShape& land, const CircuitValues& v) {
    const Vec3 start = line.at(v.startSample);
    const Quat along = Quat::lookRotation(line.direction(v.startSample));
    // 13 + 4 = 17 m puts the uprights 8.5 m from the centre line, 2 m outside the road's edge.
    levelMesh("StartGantry", gantryMesh(line.widthM + 4.0f, 7.5f, Color::fromBytes(40, 40, 46), Color::fromBytes(200, 30, 30)),
              start, false, along);
    // Grandstands along the start straight's outside, facing the track.
    for (int k = 0; k < 3; ++k) {
        // Samples 4, 11 and 18 are at least 42 m apart along the line, which leaves gaps between
        // the 30 m stands.
        const int i = 4 + k * 7;
        // 15.5 m out is past the 10.5 m level strip and inside the blend, so the height below has
        // to come from landHeight.
        const Vec3 p = line.at(i) - line.right(i) * (line.widthM * 0.5f + 9.0f);
        const Quat facing = Quat::lookRotation(-line.right(i)) * Quat::euler(0, 180, 0);
        GameObject* stand = levelMesh("Grandstand" + std::to_string(k + 1),
                                      grandstandMesh(30.0f, 6, Color::fromBytes(40, 90, 200), Color::fromBytes(200, 200, 205)),
                                      {p.x, landHeight(land, line, p.x, p.z), p.z}, false, facing);
        stand->addComponent<BoxCollider>()->setSize({30, 8, 8});
    }
    levelMesh("Lake", waterMesh(v.lakeHalfM, v.lakeHalfM, 4.0f, Color::fromBytes(38, 112, 196, 190)), v.lakeCentre);
    // Only x and z are used. The ground here is about 2.5 m high, well above the water at -2.2.
    const Vec3 point{48.0f, 0.0f, 52.0f};
    GameObject* tower = levelMesh("Lighthouse", lighthouseMesh(24.0f, Color::fromBytes(245, 245, 240), Color::fromBytes(210, 40, 40)),
                                  {point.x, landHeight(land, line, point.x, point.z), point.z});
    tower->addComponent<BoxCollider>()->setSize({5, 48, 5});
    for (int k = 0; k < 4; ++k) {
        const Vec3 p{260.0f + 10.0f * k, 0, -120.0f + 70.0f * k};
        // This far from the course landHeight would return the hills unchanged, so they are read
        // directly. Sinking the foot 1 m keeps it from hanging over a slope.
        levelMesh("WindTurbine" + std::to_string(k + 1), windTurbineMesh(40.0f, Color::fromBytes(240, 240, 244)),
                  {p.x, land.hills(p.x, p.z) - 1.0f, p.z}, false, Quat::euler(0, -70, 0));
    }
}

LevelDressing circuitDressing(const CircuitValues& v, const LevelLook& look) {
    LevelDressing d;
    d.woods.seed = 3;
    d.woods.pineShare = 0.45f;
    d.lampSpacingM = 60.0f;
    d.fenceShare = 0.3f;
    d.waters = {{v.lakeCentre, v.lakeHalfM, v.lakeHalfM}};
    d.horizon.fog = look.sky.skyHorizon;
    d.horizon.layers = {{30.0f, 50.0f, 100.0f, 130.0f, 0.0f}, {160.0f, 90.0f, 160.0f, 180.0f, 0.2f}, {330.0f, 140.0f, 230.0f, 240.0f, 0.4f}};
    return d;
}

// The route comes before the mission values because both scores are worked out from its count. The
// grid then supplies the spawn for the game and the rivals for the mission.
void buildCircuit() {
    const CircuitValues v;
    const LevelLook look = circuitLook();
    const CourseLine line = smoothCourse(circuitShape());
    LandShape land;
    land.hills = circuitHills;
    land.sizeM = 900.0f;
    land.cells = 90;
    buildSunAndSky(look.sky);
    buildCourseGround(line, land, look, v.startSample);
    buildCourseWalls(line, look, {{-1, 0, line.count()}, {1, 0, line.count()}});
    buildLandmarks(line, land, v);

    Waypoints_Holder* route = layCourseRoute(line, v.startSample, v.routeSpacingM);
    MissionValues race;
    race.racing = race.hasLaps = true;
    race.winScore = lapsProgress(route->count(), v.laps);
    race.lapOnValue = lapsProgress(route->count(), 1);
    const RaceGrid grid = buildRaceGrid(line, *route, v.startSample, v.playerSlot, v.rivals, true, race.winScore);
    const LevelGame game = buildLevelGame(*grid.spawn, {v.lakeCentre, v.lakeHalfM * 0.8f, v.lakeHalfM * 0.8f});
    buildMission(game, *route, grid.rivals, race);
    dressLevel(line, land, circuitDressing(v, look));
}

}  // namespace

void registerCircuitLevel() { SceneManager::registerScene(kCircuitScene, "Circuit", buildCircuit); }

}  // namespace skid::content
