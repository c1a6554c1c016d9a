/*
 * Turns a sampled course line into scene objects: ground and road, a waypoint route, walls, a
 * starting grid with rivals, the player's start and parked cars. Most positions are derived the
 * same way, by taking a sample of the line, shifting it sideways along the line's right vector and
 * reading the road height there. The route has to be laid before the rivals, because each of them
 * keeps a pointer to it. The start line, the route and the grid each take a start sample, and they
 * only agree when given the same one.
 */
#include "content/levels/level_parts.h"

#include <memory>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/meshes/mesh_builder.h"
#include "game/race/car_id.h"
#include "game/race/random_car_spawn.h"
#include "game/race/spawn_set.h"
#include "game/state/config.h"
#include "game/race/waypoints.h"
#include "game/race/zolto_ai.h"
#include "game/race/zolto_wall_builder.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace skid::content {

namespace {
// The route is laid this high and dropped onto the road at start, as a designer lays it from
// above the finished land.
constexpr float kLayHeightM = 5.0f;
// Cars are placed this far above the road height, so they start clear of the surface.
constexpr float kGridLiftM = 0.6f;
// Links the template registered below to the wall builders, which are given only this name.
constexpr const char* kWallTemplate = "LevelWall";
// Walls stand this far outside the kerbs, and reach this far into the land so no gap shows
// under them on a slope.
constexpr float kWallOutsideKerbM = 0.8f;
constexpr float kWallSinkM = 0.4f;
constexpr float kWallThicknessM = 0.6f;
constexpr int kWallEverySamples = 3;

/// One wall piece: a unit box along its local z, standing on y = 0, painted in blocks.
void registerWallTemplate(const LevelLook& look) {
    // The look is captured by value, so the factory does not depend on the caller's reference
    // still being alive when it runs.
    Resources::registerTemplate(kWallTemplate, [look] {
        GameObject* wall = GameObject::create("Wall");
        GameObject* piece = GameObject::create("WallPiece");
        piece->transform().setParent(&wall->transform(), false);
        MeshBuilder b;
        const float sink = kWallSinkM / 2.0f;  // in units of the piece's height
        // With a sink of 0.2 the centre is at 0.4 and the half height is 0.6, so the block runs
        // from -0.2 to 1.0: the top stays at one unit and only the foot goes below the base.
        b.box({0, (1.0f - sink) * 0.5f, 0}, {0.5f, 0, 0}, {0, (1.0f + sink) * 0.5f, 0}, {0, 0, 0.5f}, look.wall);
        // The stripe covers heights 0.82 to 0.94 and is 0.02 wider on each side than the block, so
        // its faces do not coincide with the wall's.
        b.box({0, 0.88f, 0}, {0.52f, 0, 0}, {0, 0.06f, 0}, {0, 0, 0.5f}, look.wallStripe);
        piece->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(b.build("wall"));
        piece->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>("wall"));
        // The collider covers only the unit box from 0 to 1, without the sunk foot.
        auto* box = piece->addComponent<BoxCollider>();
        box->setCenter({0, 0.5f, 0});
        box->setSize({1, 1, 1});
        return wall;
    });
}
}  // namespace

// The drawn mesh and the collider share one mesh object, so a solid piece collides exactly where
// it is seen.
GameObject* levelMesh(const std::string& name, Mesh mesh, Vec3 position, bool solid, Quat rotation) {
    GameObject* go = GameObject::create(name);
    go->transform().setPositionAndRotation(position, rotation);
    auto shared = std::make_shared<Mesh>(std::move(mesh));
    go->addComponent<MeshFilter>()->mesh = shared;
    go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(name));
    if (solid) go->addComponent<MeshCollider>()->setMesh(shared);
    return go;
}

void buildCourseGround(const CourseLine& line, const LandShape& land, const LevelLook& look, int startSample) {
    // The level dressing finds the land by the object name "Ground" in its ray hits; under another
    // name it would fall back to the computed land height.
    levelMesh("Ground", landMesh(land, line, look.grassA, look.grassB, look.rock), {}, true);
    levelMesh("Road", courseRoadMesh(line, look.road), {});
    // The road's surface alone, without its paint, is what the wheels' rays test.
    GameObject* surface = GameObject::create("RoadSurface");
    surface->addComponent<MeshCollider>()->setMesh(std::make_shared<Mesh>(courseSurfaceMesh(line, look.road)));
    levelMesh("StartLine", finishLineMesh(line, startSample, 2.0f), {});
}

// Walks the samples, adding up distance, and lays a waypoint at the first sample where the sum
// reaches the spacing. The sum then restarts from zero, so gaps round up to whole samples: with
// samples 10 m apart and a spacing of 25 m, waypoints stand 30 m apart. On a closed line the index
// runs past the sample count, which relies on the line wrapping it.
Waypoints_Holder* layCourseRoute(const CourseLine& line, int startSample, float spacingM) {
    auto* route = GameObject::create("RaceRoute")->addComponent<Waypoints_Holder>();
    const int n = line.count();
    const int legs = line.closed ? n : n - 1 - startSample;
    float carried = spacingM;  // the first waypoint stands on the start line
    for (int k = 0; k <= legs; ++k) {
        const int i = startSample + k;
        if (k > 0) carried += Vec3::distance(line.at(i - 1), line.at(i));
        // An open route gets a waypoint on its final sample even when that is nearer than the
        // spacing, so it reaches the end of the course.
        const bool last = !line.closed && k == legs;
        if (carried < spacingM && !last) continue;
        if (line.closed && k == legs) break;  // back at the start: the loop closes itself
        route->checkRay(line.at(i) + Vec3(0, kLayHeightM, 0));
        carried = 0.0f;
    }
    route->lookStart();
    route->nextAngleCalculate();
    route->groundAtStart = true;
    return route;
}

void buildCourseWalls(const CourseLine& line, const LevelLook& look,
                      const std::vector<WallRun>& runs, float heightM) {
    registerWallTemplate(look);
    // For a 10 m road with 1 m kerbs this is 5 + 1 + 0.8 = 6.8 m from the centre line; the run's
    // side then gives the sign.
    const float offset = line.widthM * 0.5f + look.road.kerbWidthM + kWallOutsideKerbM;
    int number = 0;
    for (const WallRun& run : runs) {
        auto* points = GameObject::create("WallPoints" + std::to_string(++number))->addComponent<Waypoints_Holder>();
        // A point falls on the run's end only if the step lands there: 0 to 10 gives samples 0, 3,
        // 6 and 9.
        for (int i = run.from; i <= run.to; i += kWallEverySamples) {
            const Vec3 p = line.at(i) + line.right(i) * (offset * static_cast<float>(run.side));
            points->checkRay({p.x, roadHeight(line, p.x, p.z) - kLandBelowRoadM, p.z});
        }
        // Turned along the wall; the last point keeps the heading of the one before it.
        points->lookStart();
        // A single point has no predecessor to copy from, hence the check.
        if (points->count() >= 2)
            points->at(points->count() - 1)->transform().setRotation(points->at(points->count() - 2)->transform().rotation());
        auto* builder = points->gameObject().addComponent<ZoltoWallBuilder>();
        builder->wayholder = points;
        builder->wallMesh = kWallTemplate;
        // The points were laid kLandBelowRoadM under the road height, so that depth is added back
        // to leave the top heightM above the road.
        builder->HeigthWall = heightM + kLandBelowRoadM;
        builder->WeightWall = kWallThicknessM;
        // The wall joins up only when the run covers a closed course from its first sample to its
        // full count.
        builder->loopWall = line.closed && run.from == 0 && run.to >= line.count();
        builder->BuildWalls();
    }
}

GridSpot gridSpot(const CourseLine& line, int startSample, int slot, float rowGapM) {
    // Each slot is half a row gap behind the one before: with 10 m rows, slots 0 to 5 stand 5, 10,
    // 15, 20, 25 and 30 m back.
    const float back = rowGapM * static_cast<float>(slot / 2) + rowGapM * 0.5f * static_cast<float>(1 + slot % 2);
    // Back along the course, so the grid follows the road round a bend behind the start.
    int i = startSample;
    float walked = 0.0f;
    Vec3 p = line.at(i);
    // A closed line may step below sample 0 and wraps, while an open one stops there. An open
    // course therefore needs enough road behind its start sample for the rearmost slot.
    while (walked < back && (line.closed || i > 0)) {
        const Vec3 behind = line.at(i - 1);
        const float leg = Vec3::distance(p, behind);
        if (walked + leg >= back) {
            // The leg is longer than zero here, because some distance is still left to walk and
            // this leg covers it.
            p = Vec3::lerp(p, behind, (back - walked) / leg);
            walked = back;
            break;
        }
        walked += leg;
        p = behind;
        --i;
    }
    // Even slots go left and odd ones right, 2.2 m off the centre on a 10 m road.
    const float across = (slot % 2 == 0 ? -1.0f : 1.0f) * line.widthM * 0.22f;
    p = p + line.right(i) * across;
    // Height is read after the sideways shift, so it belongs to the car's own spot. The heading
    // comes from the sample at the front end of the leg the spot lies on.
    return {{p.x, roadHeight(line, p.x, p.z) + kGridLiftM, p.z}, Quat::lookRotation(line.direction(i))};
}

std::vector<ZoltoAI*> buildRivals(Waypoints_Holder& route, const std::vector<GridSpot>& slots,
                                  const RivalValues& v, bool loop, float winScore) {
    std::vector<ZoltoAI*> rivals;
    // Slots and cars are paired in order until either list runs out, so surplus entries are
    // ignored.
    for (std::size_t i = 0; i < slots.size() && i < v.cars.size(); ++i) {
        const int carId = v.cars[i];
        GameObject* car = buildCar(carId);
        car->setName("Rival" + std::to_string(i + 1));
        car->setTag("missionAI");
        car->addComponent<carID>()->id = carId;
        equipCarPhysics(*car, carProfile(carId));
        car->transform().setPositionAndRotation(slots[i].position, slots[i].heading);
        auto* ai = car->addComponent<ZoltoAI>();
        ai->wayHolder = &route;
        ai->loopMove = loop;
        ai->stopAfterLatestWaypoint = !loop;
        ai->WinScore = winScore;
        ai->randomStats = true;
        ai->startWaitMin = v.startWaitMinS;
        ai->startWaitMax = v.startWaitMaxS;
        ai->maxSpeed = v.maxKmh;
        ai->changeSpeedByPos = true;
        // By default the leader's range, 95 to 110 km/h, lies below the 100 to 120 of the others.
        ai->liderMinRandLimitSpeed = v.leaderMinKmh;
        ai->liderMaxRandLimitSpeed = v.leaderMaxKmh;
        ai->minRandLimitSpeed = v.minKmh;
        ai->maxRandLimitSpeed = v.maxKmh;
        ai->minSpeedAtTurn = v.bendMinKmh;
        ai->maxSpeedAtTurn = v.bendMaxKmh;
        ai->maxAngleLimite = v.bendBelowDegrees;
        ai->brakeOnTurn = true;
        ai->sensivity = v.sensivity;
        ai->changeDist = ai->distWayPos = v.reachedM;
        // Rivals are watched from behind at speed: cheap wheels do not show; damage still does.
        ai->NoWheelRaycast = ai->NoWheelSlip = ai->NoWheelSmoke = true;
        rivals.push_back(ai);
    }
    return rivals;
}

Transform* buildSpawnPos(Vec3 position, Quat heading) {
    GameObject* spawn = GameObject::create("SPAWNPOS");
    spawn->transform().setPositionAndRotation(position, heading);
    return &spawn->transform();
}

void buildParkedCars(const std::vector<ParkedSpot>& spots, const std::vector<int>& carIds) {
    auto* pick = GameObject::create("ParkedCars")->addComponent<RandomCarSpawn>();
    // Ids repeat in turn, so five spots with three ids use entries 0, 1, 2, 0, 1. An empty id list
    // builds no cars and keeps the remainder below from dividing by zero.
    for (std::size_t i = 0; i < spots.size() && !carIds.empty(); ++i) {
        const int id = carIds[i % carIds.size()];
        GameObject* car = buildCar(id);
        car->transform().setParent(&pick->transform(), false);
        car->transform().setPositionAndRotation(spots[i].position, Quat::euler(0, spots[i].headingDegrees, 0));
        auto* tag = car->addComponent<carID>();
        tag->id = id;
        tag->isParked = true;
        auto* box = car->addComponent<BoxCollider>();
        box->setCenter({0, 0.8f, 0});
        box->setSize({1.9f, 1.4f, 4.4f});
        // Every candidate starts inactive and is handed to the picker, which chooses among them.
        car->setActive(false);
        pick->cars.emplace_back(car);
    }
}

// Config::isOld is read while the level is being built, so it must be set before this call.
void buildRandomStart(Transform& spawn, const std::vector<ParkedSpot>& starts) {
    auto* set = GameObject::create("SpawnSet")->addComponent<SpawnSet>();
    // Only the menu's old-map button sets isOld; every menu start sets freeRide, story maps too.
    set->RandomSpawn = Config::isOld;
    set->player = &spawn;
    for (const ParkedSpot& start : starts) {
        GameObject* point = GameObject::create("Start");
        point->transform().setParent(&set->transform(), false);
        point->transform().setPositionAndRotation(start.position, Quat::euler(0, start.headingDegrees, 0));
        set->spawnPoints.emplace_back(&point->transform());
    }
}

RaceGrid buildRaceGrid(const CourseLine& line, Waypoints_Holder& route, int startSample, int playerSlot,
                       const RivalValues& rivals, bool loop, float winScore) {
    constexpr int kGridSlots = 6;
    std::vector<GridSpot> slots;
    // Rivals fill the remaining slots from the front: with the player on slot 2, the third rival
    // takes slot 3. The five default cars exactly fill the five slots left.
    for (int s = 0; s < kGridSlots; ++s)
        if (s != playerSlot) slots.push_back(gridSpot(line, startSample, s));
    RaceGrid grid;
    grid.rivals = buildRivals(route, slots, rivals, loop, winScore);
    grid.spawn = buildPlayerStart(line, startSample, playerSlot);
    return grid;
}

Transform* buildPlayerStart(const CourseLine& line, int startSample, int slot) {
    // Uses the same default row gap as the rivals' slots in buildRaceGrid; changing only one of
    // them would put the player out of step with the grid.
    const GridSpot start = gridSpot(line, startSample, slot);
    return buildSpawnPos(start.position, start.heading);
}

}  // namespace skid::content
