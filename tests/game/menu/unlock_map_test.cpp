// The free-ride world's barriers for the areas bought: each area's own, and the bridge between
// areas 1 and 2 that needs both.
#include <algorithm>
#include <string>
#include <vector>

#include "game/menu/unlock_map.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"

namespace skid {
namespace {

// Stores a set of bought areas, brings up the barrier component and compares what still stands
// with a table of expected results. Every case states the areas bought, the areas still closed,
// and the state of the bridge, the crane and the lights. The keys have to be stored before
// build(), because the component is given no later call that would make it read them.
struct Bought {
    std::vector<int> areas;
    std::vector<int> closed;  // areas whose barriers still stand
    bool bridge;              // the bridge barrier stands
    bool crane, stadiumLights;
};

class UnlockMapTest : public testing::StateTest, public ::testing::WithParamInterface<Bought> {
protected:
    void build() {
        world().build([this] {
            unlock = GameObject::create("AreaBarriers")->addComponent<UnlockMap>();
            // Slot a holds the barriers of area a + 1, as areas are counted from 1 here.
            std::vector<Handle<GameObject>>* areas[] = {&unlock->map1, &unlock->map2, &unlock->map3, &unlock->map4,
                                                        &unlock->map5};
            for (int a = 0; a < 5; ++a)
                for (int i = 0; i < 2; ++i)
                    areas[a]->emplace_back(GameObject::create("Area" + std::to_string(a + 1) + "Barrier" + std::to_string(i)));
            unlock->redCity_BuildCityBridge = GameObject::create("Bridge");
            unlock->buildCityUnlock = GameObject::create("Crane");
            unlock->stadiumUnlock = GameObject::create("Lights");
            // The crane and the lights start hidden, the reverse of the barriers: buying an area
            // makes them appear.
            unlock->buildCityUnlock->setActive(false);
            unlock->stadiumUnlock->setActive(false);
        });
    }
    // Takes an area from 1 to 5 and tells whether its barriers stand. A mixed area fails the test
    // inside the helper and then counts as open.
    bool standing(int area) const {
        const std::vector<Handle<GameObject>>* areas[] = {&unlock->map1, &unlock->map2, &unlock->map3, &unlock->map4,
                                                          &unlock->map5};
        bool all = true, none = true;
        // A standing barrier clears none and a removed one clears all. Two standing leave all
        // true; one of each leaves both false, which the next check reports.
        for (const auto& barrier : *areas[area - 1]) (barrier->activeSelf() ? none : all) = false;
        EXPECT_TRUE(all || none) << "area " << area << " is half open";
        return all;
    }

    UnlockMap* unlock = nullptr;
};

TEST_P(UnlockMapTest, TakesAwayTheBarriersOfBoughtAreas) {
    const Bought b = GetParam();
    for (int area : b.areas) keys::mapOpen(area).set();
    build();
    for (int area = 1; area <= 5; ++area) {
        const bool closed = std::find(b.closed.begin(), b.closed.end(), area) != b.closed.end();
        EXPECT_EQ(standing(area), closed) << "area " << area;
    }
    EXPECT_EQ(unlock->redCity_BuildCityBridge->activeSelf(), b.bridge);
    EXPECT_EQ(unlock->buildCityUnlock->activeSelf(), b.crane);
    EXPECT_EQ(unlock->stadiumUnlock->activeSelf(), b.stadiumLights);
}

// Area 0 has no barriers, so {0, 3} gives the same result as {3}. Area 1 or area 2 alone leaves
// the bridge shut and only the two together open it. The crane shows in the cases that hold area
// 1, the lights in those that hold 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Areas, UnlockMapTest,
    ::testing::Values(Bought{{}, {1, 2, 3, 4, 5}, true, false, false},
                      Bought{{3}, {1, 2, 4, 5}, true, false, false},
                      Bought{{0, 3}, {1, 2, 4, 5}, true, false, false},
                      Bought{{1, 3}, {2, 4, 5}, true, true, false},
                      Bought{{2, 3}, {1, 4, 5}, true, false, false},
                      Bought{{1, 2, 3}, {4, 5}, false, true, false},
                      Bought{{3, 4, 5}, {1, 2}, true, false, true},
                      Bought{{0, 1, 2, 3, 4, 5}, {}, false, true, true}));

}  // namespace
}  // namespace skid
