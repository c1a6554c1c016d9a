// The garage pop-ups during play: new cars by player level, coins offers after a while of play,
// each shown once per player, and the pop-up's own fade-in and buttons.
#include "pause_fixture.h"
#include "game/driving/pop_up_garage.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace skid {
namespace {

// Drives the pause menu's pop-up checks with player level, coins and play time, then tests a
// single pop-up inside a map. visit() rebuilds the world but leaves the preferences alone, so the
// shown flags carry over from one visit to the next. The two halves meet in hasPopup: while it is
// set the menu neither counts play time nor offers more, and the pop-up's no() clears it.
class GaragePopupTest : public testing::DrivingTest {
protected:
    GaragePopupTest() {
        // The menu is given template names, not objects, so the names used here and in visit()
        // must stay the same.
        Resources::registerTemplate("car offer", [] { return GameObject::create("car offer"); });
        Resources::registerTemplate("coins offer", [] { return GameObject::create("coins offer"); });
    }

    /// A new map visit: a fresh pause menu that loads the shown flags at its start.
    void visit(std::vector<float> levels, std::vector<float> coins) {
        for (GameObject* go : world().objects()) GameObject::destroy(go);
        // This frame lets the pending destructions finish, so the old menu is gone before the new
        // one is built.
        frames(1);
        world().build([&] {
            canvas = GameObject::create("Canvas");
            GameObject* spot = GameObject::create("PopupSpot");
            spot->transform().setParent(&canvas->transform(), false);
            // popups() expects every pop-up at this local position, so the two places must change
            // together.
            spot->transform().setLocalPosition({10, 20, 0});
            menu = GameObject::create("PauseMenu")->addComponent<pauseMenu>();
            menu->showAtLevel = std::move(levels);
            menu->showAtCredits = std::move(coins);
            menu->unlockCarPop = "car offer";
            menu->creditsPop = "coins offer";
            menu->posPop = &spot->transform();
        });
    }
    /// Pop-ups named `name` standing at the spot under the canvas.
    int popups(const std::string& name) const {
        int n = 0;
        for (Transform* c : canvas->transform().children()) {
            // A pop-up whose destruction is pending can still hang under the canvas, so it is not
            // counted.
            if (c->gameObject().name() != name || c->gameObject().destroyPending()) continue;
            EXPECT_EQ(c->localPosition(), Vec3(10, 20, 0));
            ++n;
        }
        return n;
    }
    static bool storedAsShown(const std::string& key) { return prefs().getFloat(key, 0.0f) == 1.0f; }

    GameObject* canvas = nullptr;
    pauseMenu* menu = nullptr;
};

TEST_F(GaragePopupTest, NewCarPopupsComeWithTheLevelAllAtOnceAndOncePerPlayer) {
    // The flag index is the position in showAtLevel. Setting flag 0 before the menu loads its
    // flags leaves entries 1 and 2 to appear at level 4, and entry 3 at level 9.
    keys::unlockCarShow(0).set();
    visit({2, 4, 4, 9}, {});
    frames(10);
    EXPECT_EQ(popups("car offer"), 0);
    EXPECT_FALSE(menu->hasPopup);

    LevelLine::levelN = 4;
    frames(1);
    EXPECT_EQ(popups("car offer"), 2) << "both level-4 cars in the same frame; level 2 was shown before";
    EXPECT_TRUE(menu->hasPopup);
    EXPECT_TRUE(storedAsShown("unlockcarshow1"));
    EXPECT_TRUE(storedAsShown("unlockcarshow2"));
    EXPECT_FALSE(keys::unlockCarShow(3).isSet());

    LevelLine::levelN = 9;
    // Play time is sampled while a pop-up is up; the same value ten frames later shows that the
    // count stands still.
    const float counted = menu->gameplayTime;
    frames(10);
    EXPECT_EQ(popups("car offer"), 2) << "nothing more while a pop-up is up";
    EXPECT_EQ(menu->gameplayTime, counted);

    // Only the flag is cleared and the two objects stay under the canvas, so the level-9 car
    // brings the count from 2 to 3.
    menu->hasPopup = false;
    frames(1);
    EXPECT_EQ(popups("car offer"), 3);

    visit({2, 4, 4, 9}, {});
    frames(10);
    EXPECT_EQ(popups("car offer"), 0) << "every car was offered in an earlier visit";
}

TEST_F(GaragePopupTest, CoinsPopupsWaitSixtyFiveSecondsOfPlayAndComeOnceAVisit) {
    // 6000 coins cover the offers at 1000 and 5000 but not the one at 20000, hence two pop-ups
    // below.
    wallet::addCoins(6000);
    visit({}, {1000, 5000, 20000});
    const double start = Time::time();
    ASSERT_GT(framesUntil([&] { return popups("coins offer") > 0; }, 70 * 60), 0);
    const double played = Time::time() - start;
    EXPECT_GT(played, pauseMenu::kCoinsPopupAfterSeconds - 1e-3);
    // Game time moves in steps of one scaled frame, so the offer may come up to one step late;
    // 1e-3 absorbs rounding.
    EXPECT_LE(played, pauseMenu::kCoinsPopupAfterSeconds + kFrame * pauseMenu::kPlayTimeScale + 1e-3);
    EXPECT_EQ(popups("coins offer"), 2) << "every offer the coins cover, together";
    EXPECT_TRUE(storedAsShown("manycreditsshow0"));
    EXPECT_TRUE(storedAsShown("manycreditsshow1"));
    EXPECT_EQ(menu->gameplayTime, 0.0f);
    EXPECT_TRUE(menu->showedThisPlay);

    // With no pop-up up and the coins now past 20000, the limit of one group per visit is what
    // must hold the third offer back.
    menu->hasPopup = false;
    wallet::addCoins(20000);
    seconds(140.0f);
    EXPECT_EQ(popups("coins offer"), 2) << "one group of coins offers per map visit";

    visit({}, {1000, 5000, 20000});
    // Seconds of play are game seconds; a map runs at play speed.
    seconds(64.0f / pauseMenu::kPlayTimeScale);
    EXPECT_EQ(popups("coins offer"), 0);
    // 64 game seconds brought no offer; two more pass the 65-second wait, so the checks on either
    // side bracket the moment.
    seconds(2.0f / pauseMenu::kPlayTimeScale);
    EXPECT_EQ(popups("coins offer"), 1) << "only the offer not shown before";
    EXPECT_TRUE(storedAsShown("manycreditsshow2"));
}

// Places one pop-up in a real map scene, so that yes() has a menu scene to leave for. The menu did
// not create this pop-up, so the link to it and hasPopup are set by hand.
class PopUpGarageTest : public testing::MapFlowTest {
protected:
    void SetUp() override {
        enterMap(2);
        world().build([&] {
            GameObject* popup = GameObject::create("offer");
            group = popup->addComponent<CanvasGroup>();
            group->alpha = 0.0f;
            offer = popup->addComponent<popUpGarage>();
            offer->group = group;
            offer->pause = menu;
        });
        menu->hasPopup = true;
        Time::setTimeScale(pauseMenu::kPlayTimeScale);
    }
    CanvasGroup* group = nullptr;
    popUpGarage* offer = nullptr;
};

TEST_F(PopUpGarageTest, FullyVisibleOnceItsGameSecondsHavePassed) {
    const double start = Time::time();
    double waited = 0.0;
    ASSERT_GT(framesUntil(
                  [&] {
                      // Keeps the last time at which the pop-up was not yet fully visible. That is
                      // slightly before the change itself, which is why the lower bound below
                      // allows for two frames.
                      if (group->alpha < 1.0f) waited = Time::time() - start;
                      return group->alpha == 1.0f;
                  },
                  200),
              0);
    EXPECT_GE(waited, popUpGarage::kShowAfterSeconds - 2 * kFrame * pauseMenu::kPlayTimeScale);
    EXPECT_LT(waited, popUpGarage::kShowAfterSeconds + kFrame * pauseMenu::kPlayTimeScale);
}

TEST_F(PopUpGarageTest, NoLetsPlayAndThePopupChecksGoOn) {
    // The handle can still be tested after the object is destroyed, when a plain pointer would
    // dangle.
    Handle<GameObject> popup(&offer->gameObject());
    offer->no();
    EXPECT_FALSE(menu->hasPopup);
    frames(1);
    EXPECT_FALSE(popup);
    const float counted = menu->gameplayTime;
    frames(1);
    EXPECT_GT(menu->gameplayTime, counted);
}

TEST_F(PopUpGarageTest, YesOpensTheGarage) {
    // The garage flag is set within the call, while the scene is checked only after a frame has
    // run.
    offer->yes();
    EXPECT_TRUE(Config::isGarage);
    frames(1);
    EXPECT_EQ(scene(), pauseMenu::kMenuScene);
}

}  // namespace
}  // namespace skid
