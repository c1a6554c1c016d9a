// The pieces every level map is built from: its sky and land, the course's road and route, the
// walls along it, the starting grid, the rivals and the player's side of the game (car loader,
// cameras, screens, scorers), reusing the free ride's parts.
#pragma once

#include <string>
#include <vector>

#include "content/levels/course.h"
#include "content/scene_parts.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid {
class DriftAmount;
class SelectCar;
class Waypoints_Holder;
class ZoltoAI;
class pauseMenu;
class sfxPlay;
}  // namespace skid

namespace skid::content {

/// Colours, sky and sun of a level.
struct LevelLook {
    Color grassA, grassB, rock;
    CourseLook road;
    Color wall = Color::fromBytes(230, 230, 226), wallStripe = Color::fromBytes(200, 40, 36);
    SkyLook sky{.sunEulerDegrees = {45.0f, -50.0f, 0.0f}, .fogStartM = 250.0f, .fogEndM = 1100.0f};
};

/// The land with its collider, the road along the course and the start line at sample
/// `startSample`.
void buildCourseGround(const CourseLine& line, const LandShape& land, const LevelLook& look, int startSample);

/// "RaceRoute": a waypoint every `spacingM` along the course from sample `startSample`, laid
/// from above with the route's own operations, turned each to the next, its bends measured, and
/// dropped onto the road when the map starts.
Waypoints_Holder* layCourseRoute(const CourseLine& line, int startSample, float spacingM);

/// Walls along the course's sides (-1 left, 1 right) over the samples [from, to), a little
/// outside the kerbs, each side its own route of wall points with a ZoltoWallBuilder.
struct WallRun {
    int side = 1;
    int from = 0, to = 0;
};
void buildCourseWalls(const CourseLine& line, const LevelLook& look,
                      const std::vector<WallRun>& runs, float heightM = 1.1f);

/// Grid slot `slot` behind the start: two abreast, staggered, rows `rowGapM` apart, back along
/// the course on the road, facing along it.
struct GridSpot {
    Vec3 position;
    Quat heading;
};
GridSpot gridSpot(const CourseLine& line, int startSample, int slot, float rowGapM = 10.0f);

/// How a level's rivals drive (scene values).
struct RivalValues {
    std::vector<int> cars{1, 2, 3, 5, 7};
    float leaderMinKmh = 95.0f, leaderMaxKmh = 110.0f;
    float minKmh = 100.0f, maxKmh = 120.0f;
    float bendMinKmh = 55.0f, bendMaxKmh = 70.0f;
    float bendBelowDegrees = 70.0f;  // a waypoint whose NextAngle is at most this is a bend
    float reachedM = 14.0f;
    float sensivity = 0.05f;
    float startWaitMinS = 0.0f, startWaitMaxS = 0.6f;
};

/// The rivals ("Rival1"...) on the given grid slots, following `route` (lapping it when `loop`,
/// stopping at its end otherwise), finishing at progress `winScore`.
std::vector<ZoltoAI*> buildRivals(Waypoints_Holder& route, const std::vector<GridSpot>& slots,
                                  const RivalValues& values, bool loop, float winScore);

/// "SPAWNPOS" at `position` facing `heading`: the player's start and the race reset's fallback.
Transform* buildSpawnPos(Vec3 position, Quat heading);

/// "SPAWNPOS" on grid slot `slot`.
Transform* buildPlayerStart(const CourseLine& line, int startSample, int slot = 0);

/// A race's grid of six at sample `startSample`: rivals on every slot but `playerSlot`, and
/// "SPAWNPOS" on that one.
struct RaceGrid {
    Transform* spawn = nullptr;
    std::vector<ZoltoAI*> rivals;
};
RaceGrid buildRaceGrid(const CourseLine& line, Waypoints_Holder& route, int startSample, int playerSlot,
                       const RivalValues& rivals, bool loop, float winScore);

/// "ParkedCars": catalogue cars `carIds` standing at `spots` (position, heading in degrees) as
/// solid props; one of them, drawn at random, is there in each visit.
struct ParkedSpot {
    Vec3 position;
    float headingDegrees = 0.0f;
};
void buildParkedCars(const std::vector<ParkedSpot>& spots, const std::vector<int>& carIds);

/// "SpawnSet": on the old-map free ride the player starts at one of `starts` drawn at random,
/// by moving `spawn` there before the car loader wakes; a race keeps the grid.
void buildRandomStart(Transform& spawn, const std::vector<ParkedSpot>& starts);

/// Water the drowning check watches: `halfX` by `halfZ` around `centre` at its surface.
struct LevelWater {
    Vec3 centre;
    float halfXM = 20.0f, halfZM = 20.0f;
};

/// What the player's side of a level gives the rest of its builder.
struct LevelGame {
    SelectCar* loader = nullptr;
    pauseMenu* pause = nullptr;
    DriftAmount* drift = nullptr;
    sfxPlay* effects = nullptr;
    GameObject* hud = nullptr;
    GameObject* carUI = nullptr;    // the driving controls, hidden when the mission fails
    GameObject* aiLevel = nullptr;  // "AILevel"
};

/// The player's side: cameras, screens, pause menu, car loader (every spawn area starts at
/// `spawn`), drift scorer, stunt controls, recovery, keys and music, and "AILevel".
LevelGame buildLevelGame(Transform& spawn, const LevelWater& water);

/// A mesh object drawn in the level, with a mesh collider when `solid`.
GameObject* levelMesh(const std::string& name, Mesh mesh, Vec3 position, bool solid = false, Quat rotation = Quat::identity());

}  // namespace skid::content
