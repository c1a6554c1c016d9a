// The level maps as built: what the race needs on each, and the autopilot's way round.
#include "content/levels/levels.h"
#include "game/race/route_autopilot.h"
#include "game/race/zolto_ai.h"
#include "platform/physics.h"
#include "support/level_fixture.h"

namespace skid {
namespace {

// Runs one set of checks on five level maps, with the scene and its expected number of rivals as
// the parameters. Each run loads the map, then checks the player's start, the route's length, the
// road under the waypoints and the rivals present.
struct LevelCase {
    int scene;
    int rivals;
};

class LevelMapTest : public testing::LevelWorldTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelMapTest, HasItsRaceObjectsAndARouteOnTheRoad) {
    loadLevel(GetParam().scene);
    frames(2);
    EXPECT_TRUE(GameObject::find("AILevel"));
    GameObject* spawn = GameObject::find("SPAWNPOS");
    ASSERT_TRUE(spawn);
    ASSERT_TRUE(loader->car);
    EXPECT_LT(Vec3::distance(loader->car->transform().position(), spawn->transform().position()), 3.0f)
        << "the player starts at SPAWNPOS";
    ASSERT_GE(route->count(), 20);
    // Grounded at start: road right under every waypoint.
    for (int i = 0; i < route->count(); ++i) {
        RaycastHit hit;
        const Vec3 p = route->at(i)->transform().position();
        // The ray starts 1 m above the waypoint and reaches 2 m below it. The distance limit of
        // 1.1 m then allows the surface to lie at most 0.1 m under the waypoint, so one floating
        // 0.5 m up is hit at 1.5 m and fails.
        ASSERT_TRUE(Physics::raycast(p + Vec3(0, 1.0f, 0), Vec3::down(), hit, 3.0f)) << "waypoint " << i;
        EXPECT_LT(hit.distance, 1.1f) << "waypoint " << i;
    }
    EXPECT_EQ(static_cast<int>(GameObject::findGameObjectsWithTag("missionAI").size()), GetParam().rivals);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMapTest,
                         ::testing::Values(LevelCase{content::kCircuitScene, 5}, LevelCase{content::kOldTownScene, 5},
                                           LevelCase{content::kHarbourScene, 0}, LevelCase{content::kAirfieldScene, 0},
                                           LevelCase{content::kMountainPassScene, 5}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

}  // namespace
}  // namespace skid
