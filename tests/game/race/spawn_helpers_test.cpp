// The random parked car and the random start point of a map.
#include <gtest/gtest.h>

#include <set>

#include "game/race/random_car_spawn.h"
#include "game/race/spawn_set.h"
#include "platform/random.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

using SpawnHelperTest = testing::WorldTest;

// Sweeps seeds 1 to 24, building a fresh spawner with three cars for each, and checks both that
// one car shows per seed and that no car is left out over the whole sweep.
TEST_F(SpawnHelperTest, RandomCarSpawnShowsExactlyOneParkedCarAndEachCanComeUp) {
    std::set<int> shown;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        // Seeding before the build makes the choice repeatable for this seed, whether it is drawn
        // during the build or in the first frame.
        Random::setSeed(seed);
        std::vector<GameObject*> cars;
        world().build([&] {
            auto* spawn = GameObject::create("parked")->addComponent<RandomCarSpawn>();
            for (int i = 0; i < 3; ++i) {
                cars.push_back(GameObject::create("car" + std::to_string(i)));
                // The cars start hidden, so a car found active after the frame must have been
                // switched on by the spawner.
                cars.back()->setActive(false);
                spawn->cars.emplace_back(cars.back());
            }
        });
        frames(1);
        int active = 0;
        for (int i = 0; i < 3; ++i)
            if (cars[static_cast<std::size_t>(i)]->activeSelf()) {
                ++active;
                shown.insert(i);
            }
        EXPECT_EQ(active, 1) << "seed " << seed;
        for (GameObject* car : cars) GameObject::destroy(car);
        frames(1);
    }
    // The set holds car indexes without duplicates, so a size of 3 means 0, 1 and 2 have each been
    // shown at least once.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(SpawnHelperTest, SpawnSetMovesThePlayerToARandomPointOnlyWhenAsked) {
    for (bool random : {false, true}) {
        Transform* player = nullptr;
        std::vector<Transform*> points;
        world().build([&] {
            player = &GameObject::create("start")->transform();
            player->setPosition({1, 2, 3});
            auto* set = GameObject::create("spawnset")->addComponent<SpawnSet>();
            set->RandomSpawn = random;
            set->player = player;
            for (int i = 0; i < 3; ++i) {
                Transform& p = GameObject::create("point")->transform();
                // The points sit at x = 100, 200 and 300 with yaws of 0, 90 and 180 degrees, so no
                // two share a position or a rotation and none matches the start at (1, 2, 3).
                p.setPositionAndRotation({100.0f * (i + 1), 0, 0}, Quat::euler(0, 90.0f * i, 0));
                set->spawnPoints.emplace_back(&p);
                points.push_back(&p);
            }
        });
        if (!random) {
            // No frame runs between the build and these checks, so a move has to be complete by
            // the time build returns.
            EXPECT_EQ(player->position(), Vec3(1, 2, 3));
            continue;
        }
        bool onOne = false;
        // Position and rotation must both match the same point; the position of one with the
        // rotation of another fails.
        for (Transform* p : points)
            if (Vec3::distance(p->position(), player->position()) < 1e-4f && Quat::angle(p->rotation(), player->rotation()) < 0.01f)
                onOne = true;
        EXPECT_TRUE(onOne);
    }
}

}  // namespace
}  // namespace skid
