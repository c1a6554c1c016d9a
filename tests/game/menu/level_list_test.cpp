// The level list: which card it opens on and what is locked, the buttons and the play button,
// starting a level, the record texts, spacing, the tap delay and the list the swipes drive.
#include "game/garage/main_menu.h"
#include "game/state/config.h"
#include "swipe_menu_fixture.h"

namespace skid {
namespace {

using testing::SwipeMenuTest;

// Exercises the level list directly, without the menu scene around it. makeLevelList gives a list
// that is still switched off, so a test can store saves and set fields first; setActive(true) then
// makes it read them, choose the opening card and set locks, texts and spacing. Clicks change the
// selected card and the buttons at once, while the tints and the slide follow over the next
// frames. Card indices count from 0, but positions, startingMenuItem and map numbers count from 1.
struct Opening {
    const char* what;
    int openUpTo;  // levels 0..openUpTo stored
    int current;
    bool prevShown, nextShown;
};

class LevelListOpeningTest : public SwipeMenuTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(LevelListOpeningTest, OpensOnTheLastOpenCardAndLocksTheRest) {
    const Opening& c = GetParam();
    // The saves must be in place before the list is shown, since the opening card is chosen at
    // that moment.
    openLevels(c.openUpTo);
    Menu* list = makeLevelList(6);
    list->gameObject().setActive(true);
    EXPECT_EQ(list->current, c.current) << c.what;
    EXPECT_EQ(list->startingMenuItem, c.current + 1);
    // Card k is centred at spacing times k + 1, so card 3 with a spacing of 1 sits at 4; position
    // 0 lies one step before the first card.
    EXPECT_FLOAT_EQ(list->_currentMenuPosition, list->distanceBetweenMenus * static_cast<float>(c.current + 1));
    EXPECT_EQ(list->prevBTN->activeSelf(), c.prevShown) << c.what;
    EXPECT_EQ(list->nextBTN->activeSelf(), c.nextShown) << c.what;
    for (int k = 0; k < 6; ++k) {
        const bool open = k <= c.openUpTo;
        EXPECT_EQ(list->unlockedLevel[static_cast<std::size_t>(k)], open) << c.what << " card " << k;
        EXPECT_EQ(cardPart(*list, k, "LOCKLEVEL").activeSelf(), !open) << c.what << " card " << k;
        EXPECT_EQ(cardPart(*list, k, "PACK").activeSelf(), open) << c.what << " card " << k;
        const auto* level = list->menuItems[static_cast<std::size_t>(k)]->getComponent<LevelID>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->id, k);
        // id is the index used for the saves, and id2 is the same level counted from 1, as in the
        // map number.
        EXPECT_EQ(level->id2, k + 1);
    }
    // The opening card sits centred once laid out.
    EXPECT_FLOAT_EQ(cardX(*list, c.current), 0.0f);
    EXPECT_EQ(list->playBTN->color, list->unlockedColor);
}

// One case for each end of the list and one in the middle, because the arrow that would lead past
// an end is hidden.
INSTANTIATE_TEST_SUITE_P(Saves, LevelListOpeningTest,
                         ::testing::Values(Opening{"only the first level", 0, 0, false, true},
                                           Opening{"levels 0 to 3", 3, 3, true, true},
                                           Opening{"every level", 5, 5, true, false}));

TEST_F(SwipeMenuTest, CreationStoresTheFirstLevelOpen) {
    Menu* list = makeLevelList(3);
    // Building the list stores nothing; the first level is opened when the list is first shown.
    EXPECT_FALSE(keys::levelOpen(0).isSet());
    list->gameObject().setActive(true);
    EXPECT_TRUE(keys::levelOpen(0).isSet());
    EXPECT_FALSE(keys::levelOpen(1).isSet());
}

TEST_F(SwipeMenuTest, NextOntoALockedCardShowsTheLockedPlayButtonAndPrevGoesBack) {
    Menu* list = makeLevelList(3);
    list->gameObject().setActive(true);
    list->clickNext();
    EXPECT_EQ(list->current, 1);
    EXPECT_EQ(list->playBTN->color, list->lockedColor);
    EXPECT_EQ(list->playImg->sprite, lockIcon);
    EXPECT_TRUE(list->prevBTN->activeSelf());
    // The buttons are already right after the click, but the card tints need a frame to catch up.
    frames(1);
    // The locked current card: black background, dimmed picture; the others dimmed too.
    EXPECT_EQ(backgroundTint(*list, 1), Color::black());
    EXPECT_EQ(pictureTint(*list, 1), kLockedPicture);
    EXPECT_EQ(pictureTint(*list, 0), kLockedPicture);
    // A neighbour of a locked card has its picture dimmed but keeps its normal background.
    EXPECT_EQ(backgroundTint(*list, 0), kOnBkg);

    list->clickNext();
    EXPECT_EQ(list->current, 2);
    EXPECT_FALSE(list->nextBTN->activeSelf());
    list->clickNext();  // at the end it stays
    EXPECT_EQ(list->current, 2);

    list->clickPrev();
    list->clickPrev();
    EXPECT_EQ(list->current, 0);
    EXPECT_FALSE(list->prevBTN->activeSelf());
    EXPECT_TRUE(list->nextBTN->activeSelf());
    EXPECT_EQ(list->playBTN->color, list->unlockedColor);
    EXPECT_EQ(list->playImg->sprite, unlockIcon);
    list->clickPrev();
    EXPECT_EQ(list->current, 0);
    frames(1);
    // Despite their names, kOffBkg and kOff mark the card in focus, and kOn marks the others. Card
    // 1 gets kOn although it is locked, so the dimming depends on the current card.
    EXPECT_EQ(backgroundTint(*list, 0), kOffBkg);
    EXPECT_EQ(pictureTint(*list, 0), kOff);
    EXPECT_EQ(pictureTint(*list, 1), kOn);
}

TEST_F(SwipeMenuTest, NextSlidesTheCardToTheCentreInHalfASecondEasingOut) {
    Menu* list = makeLevelList(4);
    list->gameObject().setActive(true);
    const float from = list->_currentMenuPosition;
    list->clickNext();
    seconds(0.25f);
    // Ease-out cubic is 7/8 of the way at half time.
    EXPECT_NEAR(list->_currentMenuPosition, from + 0.875f * list->distanceBetweenMenus, 0.03f);
    // Together with the first quarter this makes 0.55 seconds, just past the end of the slide,
    // where the position must be exact.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(list->_currentMenuPosition, from + list->distanceBetweenMenus);
    EXPECT_NEAR(cardX(*list, 1), 0.0f, 1e-5f);
    EXPECT_EQ(list->closestCard(), 1);
}

// Adds a main menu whose modes give away the level number: a mode of 102 can only have come from
// LevelN[2]. goLoad is static and is cleared here, so a start in an earlier test cannot leak in.
class StartLevelTest : public SwipeMenuTest {
protected:
    StartLevelTest() {
        main = GameObject::create("MainMenu")->addComponent<MainMenu>();
        // Distinct modes per level number, so the one started can be told.
        main->LevelN.assign(31, 0);
        for (int n = 0; n < 31; ++n) main->LevelN[static_cast<std::size_t>(n)] = 100 + n;
        MainMenu::goLoad = false;
    }
    MainMenu* main = nullptr;
};

TEST_F(StartLevelTest, ALockedCardStartsNothing) {
    Menu* list = makeLevelList(4);
    list->menu = main;
    list->gameObject().setActive(true);
    list->clickNext();
    // No card has this number, so finding it unchanged shows that the locked start left Config
    // alone.
    Config::mapNumber = -7;
    list->StartLevel();
    EXPECT_FALSE(MainMenu::goLoad);
    EXPECT_EQ(Config::mapNumber, -7);
}

TEST_F(StartLevelTest, AnOpenCardStartsItsMapRunWithItsMapNumber) {
    openLevels(2);
    Menu* list = makeLevelList(4);
    list->menu = main;
    list->gameObject().setActive(true);
    ASSERT_EQ(list->current, 2);
    list->StartLevel();
    // The list opened on index 2, so the map number is 2 + 1 = 3.
    EXPECT_EQ(Config::mapNumber, 3);
    EXPECT_EQ(Config::mapMode, 102);  // map run 2
    EXPECT_TRUE(MainMenu::goLoad);
}

TEST_F(StartLevelTest, LevelPlusShiftsTheLevelNumberButNotTheMapNumber) {
    openLevels(1);
    Menu* list = makeLevelList(2);
    list->menu = main;
    list->levelPlus = 10;
    list->gameObject().setActive(true);
    list->StartLevel();
    EXPECT_EQ(Config::mapNumber, 2);
    // The mode comes from LevelN[10 + 1], which holds 100 + 11 = 111; the map number stays the
    // card index plus 1, here 2.
    EXPECT_EQ(Config::mapMode, 111);
}

TEST_F(StartLevelTest, TheMultiplayerListHasNoLocksAndSaysWhenALevelIsChosen) {
    Menu* list = makeLevelList(3);
    list->menu = main;
    // Must be set before the list is shown, because showing it is what would otherwise store level
    // 0 as open.
    list->multiplayer = true;
    list->multiplayerNotice = GameObject::create("Notice");
    list->multiplayerNotice->setActive(false);
    list->gameObject().setActive(true);
    EXPECT_FALSE(keys::levelOpen(0).isSet());
    EXPECT_FALSE(cardPart(*list, 2, "LOCKLEVEL").activeSelf());
    list->clickNext();
    // Card 1 has no saved key, so in the ordinary list this start would stop at the lock; here it
    // reaches the notice.
    list->StartLevel();
    EXPECT_TRUE(list->multiplayerNotice->activeSelf());
    EXPECT_FALSE(MainMenu::goLoad);
}

TEST_F(SwipeMenuTest, RecordTextsShowTheStoredBestScoreAndTime) {
    // Record keys run two ahead of the text slots: record 2 fills slot 0, and record 3 fills slot
    // 1.
    keys::timeRecord(2).set(75.456f);
    keys::driftRecord(3).set(4200);
    Menu* list = makeLevelList(2);
    for (int i = 0; i < SwipeMenu::kRecordScenes; ++i) {
        list->highscore.emplace_back(GameObject::create("Score")->addComponent<Text>());
        list->besttimes.emplace_back(GameObject::create("Time")->addComponent<Text>());
    }
    for (int i = 0; i < 2 * SwipeMenu::kRecordScenes; ++i) {
        auto* frame = GameObject::create("Border")->addComponent<UiImage>();
        // Every frame starts with the plain tint, so a changed one shows that a record was found
        // for it.
        frame->color = kOnBkg;
        list->border.emplace_back(frame);
    }
    list->gameObject().setActive(true);
    // 75.456 seconds are one minute and 15.456 seconds, and the seconds are rounded to one
    // decimal.
    EXPECT_EQ(list->besttimes[0]->text, "Best Time: 01:15.5");
    EXPECT_EQ(list->border[7]->color, kOffBkg);
    EXPECT_EQ(list->highscore[1]->text, "Highscore: 4200");
    EXPECT_EQ(list->border[1]->color, kOffBkg);
    // Without a stored record the text is empty and the frame keeps its tint.
    EXPECT_EQ(list->highscore[0]->text, "");
    EXPECT_EQ(list->border[0]->color, kOnBkg);
    EXPECT_EQ(list->besttimes[1]->text, "");
}

TEST_F(SwipeMenuTest, SpacingIsRoundedDownToHalvesAndBoundsTheScroll) {
    struct Case {
        float spacing, rounded;
    };
    // Doubling, rounding down and halving gives the expected value: 1.3 becomes 2.6, then 2, then
    // 1.0, and 0.74 becomes 1.48, then 1, then 0.5.
    for (const Case c : {Case{1.3f, 1.0f}, Case{0.74f, 0.5f}, Case{2.0f, 2.0f}}) {
        Menu* list = makeLevelList(5);
        list->distanceBetweenMenus = c.spacing;
        list->gameObject().setActive(true);
        EXPECT_FLOAT_EQ(list->distanceBetweenMenus, c.rounded) << c.spacing;
        // Five cards leave one step of room beyond the last one, so a spacing of 1.0 allows
        // positions from 0 to 6.
        EXPECT_FLOAT_EQ(list->_maxMenuPosition, c.rounded * 6.0f) << c.spacing;
        GameObject::destroy(&list->gameObject());
        frames(1);
    }
}

TEST_F(SwipeMenuTest, ATapWithinAQuarterSecondOfShowingDoesNothing) {
    Menu* list = makeLevelList(3);
    int clicks = 0, others = 0;
    list->gameObject().setActive(true);
    auto& centred = *list->menuItems[0];
    centred.OnClick.push_back([&] { ++clicks; });
    // A tap on the centred card also tells the other cards, so one accepted tap raises both
    // counters by one.
    list->menuItems[1]->OnOtherMenuClick.push_back([&] { ++others; });
    tapCentre();
    EXPECT_EQ(clicks, 0);
    seconds(0.3f);
    tapCentre();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 1);
    // Hidden and shown again, the delay starts over.
    list->gameObject().setActive(false);
    list->gameObject().setActive(true);
    tapCentre();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SwipeMenuTest, DragsAreClampedAndAFlickSettlesOnTheClosestCardAndSelectsIt) {
    Menu* list = makeLevelList(5);
    list->gameObject().setActive(true);
    list->Constant(-50.0f);
    EXPECT_EQ(list->_currentMenuPosition, 0.0f);
    list->Constant(50.0f);
    EXPECT_EQ(list->_currentMenuPosition, list->_maxMenuPosition);
    // Constant moves by a distance, not to a place: from the maximum this step leads to 2.2.
    list->Constant(-list->_maxMenuPosition + 2.2f);
    list->Inertia(1.1f);  // glides to 3.3, then settles on card 2 (at 3)
    seconds(1.2f);
    EXPECT_NEAR(list->_currentMenuPosition, 3.0f, 1e-4f);
    // No button was pressed, so the new selection comes from the settling itself.
    EXPECT_EQ(list->current, 2);
    EXPECT_TRUE(list->prevBTN->activeSelf());
    EXPECT_TRUE(list->nextBTN->activeSelf());
}

TEST_F(SwipeMenuTest, AStepFlickMovesOneCardFromTheCentredOneWithinTheEnds) {
    Menu* list = makeLevelList(3);
    list->gameObject().setActive(true);
    list->MoveLeftRightByAmount(-1);
    seconds(0.6f);
    EXPECT_EQ(list->closestCard(), 0);
    // Five steps from card 0 would run past the end of three cards, so the move stops at card 2.
    list->MoveLeftRightByAmount(5);
    seconds(0.6f);
    EXPECT_EQ(list->closestCard(), 2);
    EXPECT_FALSE(list->nextBTN->activeSelf());
}

TEST_F(SwipeMenuTest, TheSwipesDriveTheFirstLevelListShownButTheCardListStaysWithItsFirst) {
    Menu* hidden = makeLevelList(2);
    Menu* shown = makeLevelList(2);
    hidden->gameObject().setActive(true);
    shown->gameObject().setActive(true);
    EXPECT_EQ(Menu::instance(), hidden);
    hidden->gameObject().setActive(false);
    // Hiding the list that the swipes drive hands them to the other one still shown. Menu1 below
    // keeps its first list even when that is hidden.
    EXPECT_EQ(Menu::instance(), shown);

    Menu1* first = makeList<Menu1>(2, "First");
    Menu1* second = makeList<Menu1>(2, "Second");
    first->gameObject().setActive(true);
    second->gameObject().setActive(true);
    first->gameObject().setActive(false);
    EXPECT_EQ(Menu1::instance(), first);
}

TEST_F(SwipeMenuTest, TheCardListHighlightsTheCardNearestTheCentre) {
    Menu1* list = makeList<Menu1>(3);
    // Counted from 1, so this opens on the card at index 1.
    list->startingMenuItem = 2;
    list->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(list->closestCard(), 1);
    EXPECT_EQ(pictureTint(*list, 1), kOff);
    EXPECT_EQ(backgroundTint(*list, 1), kOffBkg);
    EXPECT_EQ(pictureTint(*list, 0), kOn);
    EXPECT_EQ(backgroundTint(*list, 2), kOnBkg);
}

}  // namespace
}  // namespace skid
