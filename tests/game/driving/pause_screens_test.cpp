// The built pause, result and pop-up screens: every button reaches its pause-menu handler.
#include "content/scenes/pause_screens.h"
#include "pause_fixture.h"
#include "platform/ui.h"

namespace skid {
namespace {

// Puts the built screens on a canvas while a map is being made, then plays the part of the user by
// clicking buttons looked up by name. The constructor only stores the build step, so the canvas
// and the built screens are usable only once a test has entered a map. Each click runs the real
// handler, and the tests read its outcome from shared state: the pause flag, the garage flag and
// the loaded scene. The pop-up is not part of the built set and is searched for among the canvas
// children each time.
class PauseScreensTest : public testing::MapFlowTest {
protected:
    PauseScreensTest() {
        extraBuild = [this] {
            canvas = GameObject::create("Canvas");
            built = content::buildPauseScreens(*menu, canvas->transform(), controls->transform());
        };
    }
    // Shows the screen first, so a test can click a button without going through the event that
    // would normally open it. A missing button ends only this helper, not the calling test.
    static void click(GameObject* screen, const char* button) {
        screen->setActive(true);
        Transform* t = screen->transform().find(button);
        ASSERT_NE(t, nullptr) << button;
        t->gameObject().getComponent<Button>()->click();
    }
    GameObject* popup() const {
        // A dismissed pop-up can still be listed as a child while its destruction is pending, so
        // it is passed over here.
        for (Transform* c : canvas->transform().children())
            if (c->gameObject().name() == content::kUnlockCarPopup && !c->gameObject().destroyPending())
                return &c->gameObject();
        return nullptr;
    }

    GameObject* canvas = nullptr;
    content::PauseScreens built;
};

TEST_F(PauseScreensTest, PauseButtonAndResumeToggleThePauseScreen) {
    enterMap(2);
    built.pauseButton->getComponent<Button>()->click();
    EXPECT_TRUE(pauseMenu::isPause);
    EXPECT_TRUE(built.pauseUI->activeSelf());
    click(built.pauseUI, "Resume");
    EXPECT_FALSE(pauseMenu::isPause);
    EXPECT_FALSE(built.pauseUI->activeSelf());
}

TEST_F(PauseScreensTest, ScreenButtonsLeaveTheMapTheWayTheirHandlersDo) {
    struct Case {
        // A pointer to member, because the table is written before enterMap has built the screens;
        // built.*c.screen finds the object afterwards.
        GameObject* content::PauseScreens::*screen;
        const char* button;
        int loaded;
        bool garageBefore, garageAfter;  // restarting leaves the garage flag alone
    };
    using S = content::PauseScreens;
    const int menuScene = pauseMenu::kMenuScene;
    // Where a button must write the garage flag, the row starts from the opposite value, so a
    // handler that forgot to write it would fail.
    for (const Case c : {Case{&S::pauseUI, "Respawn", 2, true, true}, Case{&S::pauseUI, "Garage", menuScene, false, true},
                         Case{&S::pauseUI, "Menu", menuScene, true, false},
                         Case{&S::completeRaceUI, "Next", 7, true, false},
                         Case{&S::completeRaceUI, "Restart", 2, true, true},
                         Case{&S::completeRaceUI, "Garage", menuScene, false, true},
                         Case{&S::completeRaceUI, "Menu", menuScene, true, false},
                         Case{&S::gameOverUI, "Respawn (1)", 2, false, false},
                         Case{&S::gameOverUI, "Menu (1)", menuScene, true, false}}) {
        SCOPED_TRACE(c.button);
        enterMap(6);
        Config::isGarage = c.garageBefore;
        click(built.*c.screen, c.button);
        // The scene is read one frame after the click, when the requested load has been carried
        // out.
        frames(1);
        EXPECT_EQ(scene(), c.loaded);
        EXPECT_EQ(Config::isGarage, c.garageAfter);
    }
}

TEST_F(PauseScreensTest, NewCarPopupFadesInAndItsButtonsDismissOrOpenTheGarage) {
    const std::vector<float> levels = content::GaragePopupValues{}.showAtLevel;
    // One level is needed for the dismissed pop-up and a second one for the pop-up that leads to
    // the garage.
    ASSERT_GE(levels.size(), 2u);
    enterMap(2);
    LevelLine::levelN = levels[0];
    frames(1);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->transform().localPosition(), built.popupSpot->localPosition());
    auto* group = popup()->getComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    seconds(2.0f);
    EXPECT_EQ(group->alpha, 1.0f);

    click(popup(), "no");
    // Dismissal must also clear hasPopup; the next level then brings up a new pop-up in the same
    // map.
    frames(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(menu->hasPopup);

    LevelLine::levelN = levels[1];
    frames(1);
    ASSERT_NE(popup(), nullptr);
    click(popup(), "yes");
    frames(1);
    EXPECT_EQ(scene(), pauseMenu::kMenuScene);
    EXPECT_TRUE(Config::isGarage);
}

}  // namespace
}  // namespace skid
