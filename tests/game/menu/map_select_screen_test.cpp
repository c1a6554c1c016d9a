// The map selector screen in the menu scene: opened from the main menu's MAPS, browsed, bought
// from and played with the keyboard as a pad's buttons do, and left with the back key.
#include "content/content.h"
#include "game/garage/main_menu.h"
#include "game/menu/select_map.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Drives the map selector in the loaded garages scene with key taps and button clicks, then checks
// the stored unlock flags, the wallet and which screens are active. SetUp sets two Config flags
// before the scene loads, caches the SelectMap component and opens the selector with M, so each
// test begins with it on screen. Card buttons are looked up under the card of currentMap, so the
// button found depends on the browsing done before.
class MapSelectScreenTest : public testing::StateTest {
protected:
    void SetUp() override {
        content::registerContent();
        Config::personSkip = true;
        Config::rewardShow = true;
        world().loadSceneNow(content::kGaragesScene);
        frames(2);
        selector = GameObject::find("SelectMap")->getComponent<SelectMap>();
        tap(Key::M);
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    bool shown(const char* name) const {
        GameObject* go = GameObject::find(name);
        return go && go->activeInHierarchy();
    }
    // Returns null when the current card has no such path or the object there has no Button.
    Button* cardButton(const char* name) const {
        Transform* t = selector->maps[static_cast<std::size_t>(selector->currentMap)]->transform().find(name);
        return t ? t->gameObject().getComponent<Button>() : nullptr;
    }

    SelectMap* selector = nullptr;
};

TEST_F(MapSelectScreenTest, MapsOpensItAtTheStartAreaAndItBrowsesBuysAndGoesBack) {
    EXPECT_TRUE(keys::mapOpen(SelectMap::kStartArea).isSet()) << "the start area opens with the menu";
    ASSERT_TRUE(shown("SelectMap0"));
    EXPECT_EQ(selector->currentMap, SelectMap::kStartArea);
    tap(Key::Return);  // the focus starts on NEXT
    EXPECT_EQ(selector->currentMap, 4);
    // Exactly the price, so the purchase is tested at its limit and must leave 0 coins.
    keys::coins().set(selector->prices[4]);
    cardButton("Column/Buy/BuyCoins")->click();
    EXPECT_TRUE(keys::mapOpen(4).isSet());
    EXPECT_EQ(wallet::coins(), 0);
    // Two steps back from area 4 pass the start area and land on area 2, the one bought with gems
    // below.
    selector->Prev();
    selector->Prev();
    keys::gems().set(selector->pricesGems[2] - 1);
    tap(Key::G);
    EXPECT_FALSE(keys::mapOpen(2).isSet()) << "one gem short";
    keys::gems().set(selector->pricesGems[2]);
    tap(Key::G);
    EXPECT_TRUE(keys::mapOpen(2).isSet());
    tap(Key::Escape);
    EXPECT_FALSE(shown("SelectMap0"));
    EXPECT_TRUE(shown("TypeMap"));
}

TEST_F(MapSelectScreenTest, PlayOnAnOpenAreaStartsTheFreeRideThere) {
    cardButton("Column/Play/PlayButton")->click();
    frames(3);
    EXPECT_EQ(SceneManager::activeSceneIndex(), content::kFreeRideScene);
    EXPECT_EQ(Config::mapNumber, SelectMap::kStartArea);
}

}  // namespace
}  // namespace skid
