// The level list screen as the menu scene builds it: its carousel comes and goes with the
// window, cards lock from the saves, and the keys drive it.
#include "content/content.h"
#include "content/garage/garage_parts.h"
#include "content/menu/level_list.h"
#include "content/scenes/free_ride_parts.h"
#include "game/garage/main_menu.h"
#include "game/menu/menu.h"
#include "game/menu/menu_item.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "platform/ui.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

// Builds the level lists over a minimal canvas and main menu, then works them with keys as a
// player would. Opening a race window brings up its carousel, and the keys move, start or close
// it; a start shows up in MainMenu::goLoad and Config. Saved levels must be stored before the
// window opens, because the opening card and the locks come from them. A separate test checks the
// card table against the free-ride missions.
class LevelListScreenTest : public testing::WorldTest {
protected:
    void build() {
        content::registerContent();
        GameObject* canvas = GameObject::create("MenuCanvas");
        canvas->addComponent<Canvas>();
        main = GameObject::create("MainMenu")->addComponent<MainMenu>();
        // Card i's mode lands in LevelN[i], so the list's level numbers and the card table share
        // one index. The list must be filled before a card is started.
        for (const content::LevelCard& card : content::levelCards()) main->LevelN.push_back(card.mapMode);
        garage.menu = main;
        parts.garage = &garage;
        parts.canvas = &canvas->transform();
        parts.menuWindow = GameObject::create("MenuWindow");
        content::buildLevelLists(parts);
    }
    // Call this while a race window is open: with the window closed the lookup gives null, and it
    // is dereferenced here.
    Menu* list() const { return GameObject::find("LevelCarousel")->getComponent<Menu>(); }

    // parts keeps a pointer to garage, so both are fixture members and live as long as the test.
    content::GarageParts garage;
    content::MenuParts parts;
    MainMenu* main = nullptr;
};

TEST_F(LevelListScreenTest, TheCarouselShowsWithItsWindowAndKeysPlayTheOpenCard) {
    keys::levelOpen(1).set();
    build();
    ASSERT_EQ(parts.raceWindow.size(), 2u);
    EXPECT_EQ(GameObject::find("LevelCarousel"), nullptr);
    parts.raceWindow[0]->setActive(true);
    frames(2);
    Menu* levels = list();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(Menu::instance(), levels);
    EXPECT_EQ(levels->current, 1);
    EXPECT_TRUE(levels->menuItems[2]->transform().find("LOCKLEVEL")->gameObject().activeSelf());
    EXPECT_EQ(levels->highscore.size(), content::levelCards().size());

    world().input().tapKey(Key::Right);
    // Longer than the half-second slide, so the card has come to rest.
    seconds(0.6f);
    EXPECT_EQ(levels->current, 2);
    // goLoad is static, so it is cleared first to make the check tell about this key press alone.
    MainMenu::goLoad = false;
    world().input().tapKey(Key::Return);
    frames(1);
    EXPECT_FALSE(MainMenu::goLoad) << "card 3 is locked";
    world().input().tapKey(Key::Left);
    // Two frames are enough although the slide still runs, because current changes at the key
    // press and not when the card arrives.
    frames(2);
    world().input().tapKey(Key::Return);
    frames(1);
    EXPECT_TRUE(MainMenu::goLoad);
    // The map number counts from 1, so the card at index 1 gives 2, while the mode is read at
    // index 1.
    EXPECT_EQ(Config::mapNumber, 2);
    EXPECT_EQ(Config::mapMode, content::levelCards()[1].mapMode);
    MainMenu::goLoad = false;

    world().input().tapKey(Key::Escape);
    frames(1);
    EXPECT_FALSE(parts.raceWindow[0]->activeSelf());
    EXPECT_TRUE(parts.menuWindow->activeSelf());
    EXPECT_FALSE(GameObject::find("LevelCarousel"));
}

TEST_F(LevelListScreenTest, TheMultiplayerListSaysMultiplayerIsStillToCome) {
    build();
    parts.raceWindow[1]->setActive(true);
    // No level was saved as open here; the notice must come up all the same, and no load may
    // start.
    frames(2);
    world().input().tapKey(Key::Return);
    frames(1);
    EXPECT_TRUE(parts.raceWindow[1]->transform().find("Notice")->gameObject().activeSelf());
    EXPECT_FALSE(MainMenu::goLoad);
}

TEST(LevelCardsTest, EveryCardStartsARingMissionOfItsKind) {
    using Kind = content::FreeRideValues::RingMission::Kind;
    const content::FreeRideValues world;
    for (const content::LevelCard& card : content::levelCards()) {
        const auto* mission = world.ringMission(card.mapMode);
        // A mode without a ring mission gives null, and the assertion then ends the test at that
        // card, before the pointer is used.
        ASSERT_NE(mission, nullptr) << card.title;
        // Whatever is neither Race nor TimeTrial is expected to be Drift, so a new kind of card
        // needs its own branch here.
        const Kind kind = card.kind == content::LevelKind::Race        ? Kind::Race
                          : card.kind == content::LevelKind::TimeTrial ? Kind::TimeTrial
                                                                       : Kind::Drift;
        EXPECT_EQ(mission->kind, kind) << card.title;
    }
}

}  // namespace
}  // namespace skid
