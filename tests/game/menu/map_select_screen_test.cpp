// The map selector screen in the menu scene: opened from the main menu, browsed, bought from and
// played with the keyboard as a pad's buttons do, and closed with the back key.
#include "content/content.h"
#include "game/menu/select_map.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid {
namespace {

class MapSelectScreenTest : public testing::StateTest {
protected:
    void SetUp() override {
        content::registerContent();
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
        selector = GameObject::find("SelectMap")->getComponent<SelectMap>();
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    bool shown(const char* name) const {
        GameObject* go = GameObject::find(name);
        return go && go->activeInHierarchy();
    }

    SelectMap* selector = nullptr;
};

TEST_F(MapSelectScreenTest, TheMenuOpensItAndTheKeysBrowseBuyAndGoBack) {
    EXPECT_TRUE(keys::mapOpen(SelectMap::kStartArea).isSet()) << "the start area opens with the menu";
    selector->openSelect();
    frames(2);
    ASSERT_TRUE(shown("SelectMapUI"));
    EXPECT_EQ(selector->currentMap, SelectMap::kStartArea);
    tap(Key::Right);
    EXPECT_EQ(selector->currentMap, 4);
    keys::coins().set(selector->prices[4]);
    tap(Key::Return);
    EXPECT_TRUE(keys::mapOpen(4).isSet());
    EXPECT_EQ(wallet::coins(), 0);
    tap(Key::Left);
    tap(Key::Left);
    EXPECT_EQ(selector->currentMap, 2);
    keys::gems().set(selector->pricesGems[2] - 1);
    tap(Key::G);
    EXPECT_FALSE(keys::mapOpen(2).isSet()) << "one gem short";
    tap(Key::Escape);
    EXPECT_FALSE(shown("SelectMapUI"));
}

TEST_F(MapSelectScreenTest, ReturnOnAnOpenAreaPlaysIt) {
    selector->openSelect();
    frames(2);
    tap(Key::Return);
    frames(2);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
    EXPECT_EQ(Config::mapNumber, SelectMap::kStartArea);
}

}  // namespace
}  // namespace skid
