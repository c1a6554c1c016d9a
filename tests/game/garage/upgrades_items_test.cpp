// The upgrade window (levels, prices by level, the top level, pips) and the item menu
// (ownership, star purchases, equipping on leaving, the back key).
#include "customise_fixture.h"
#include "game/garage/items_menu.h"
#include "game/garage/upgrade_cars.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"

namespace skid {
namespace {

// Two fixtures build the upgrade window and the item menu from bare panels, call the component
// methods directly and compare fields, balances and stored keys. openStats() loads the levels of
// Config::car, so the car and its stored levels must be set first; the unlock methods then pay and
// store. The item menu reads stored purchases when its object is activated, and equips on leaving.
// Labels, pips and buttons are refreshed by a frame, so frames(1) comes before they are checked.
class UpgradeCarsTest : public testing::CustomiseTest {
protected:
    UpgradeCarsTest() {
        world().build([&] {
            up = GameObject::create("Upgrades")->addComponent<UpgradeCars>();
            up->upgradeWindow = panel("window");
            up->upgradeWindow->setActive(false);
            up->playerUI = panel("garage");
            up->stats.assign(5, 1);
            // The price is looked up by the level already reached: going from L to L + 1 costs L *
            // 100 coins or L gems, so 1 to 2 costs 100 and 9 to 10 costs 900. Ten entries are
            // enough, because level 10 is the top and index 10 is never needed.
            for (int level = 0; level < 10; ++level) {
                up->priceStats.push_back(level * 100);
                up->priceStatsGem.push_back(level);
            }
            for (int i = 0; i < 5; ++i) {
                up->upgradeButtons.push_back(panel("buy" + std::to_string(i)));
                up->priceText.push_back(panel("price")->addComponent<Text>());
                up->priceTextGem.push_back(panel("gems")->addComponent<Text>());
            }
            // Each row shows one stat with ten pips, one for each level; block1 belongs to stat 0,
            // so block3 goes with priceText[2].
            for (auto* row : {&up->block1, &up->block2, &up->block3, &up->block4, &up->block5})
                for (int j = 0; j < 10; ++j) row->push_back(panel("pip")->addComponent<UiImage>());
            up->colorOn = Color::green();
            up->colorOff = Color::gray();
        });
        frames(1);
    }
    int pipsOn(const std::vector<Handle<UiImage>>& row) const {
        int n = 0;
        // Pips are told apart by exact colour, so this count depends on colorOn being green and
        // colorOff being something else.
        for (const auto& pip : row) n += pip->color == Color::green();
        return n;
    }
    UpgradeCars* up = nullptr;
};

TEST_F(UpgradeCarsTest, ANewCarShowsLevelOneAndThePricesAtIndexOne) {
    Config::car = 4;
    up->openStats();
    frames(1);
    EXPECT_TRUE(up->upgradeWindow->activeSelf());
    EXPECT_FALSE(up->playerUI->activeSelf());
    EXPECT_EQ(up->stats, std::vector<int>(5, 1));
    EXPECT_EQ(pipsOn(up->block3), 1);
    EXPECT_EQ(up->priceText[2]->text, "100");
    EXPECT_EQ(up->priceTextGem[2]->text, "1");
    up->closeStats();
    EXPECT_TRUE(up->playerUI->activeSelf());
}

TEST_F(UpgradeCarsTest, EachLevelCostsThePriceOfTheLevelReachedAndTheTopHidesTheButton) {
    Config::car = 3;
    keys::stats(1, 3).set(8);
    // The balance is 1750: 8 to 9 takes 800 and leaves 950, then 9 to 10 takes 900 and leaves 50.
    wallet::addCoins(800 + 900 + 50);
    up->openStats();
    up->unlockStat(1);
    EXPECT_EQ(up->stats[1], 9);
    EXPECT_EQ(wallet::coins(), 950);
    up->unlockStat(1);  // 9 -> 10 at the price of index 9
    EXPECT_EQ(up->stats[1], 10);
    EXPECT_EQ(wallet::coins(), 50);
    EXPECT_EQ(keys::stats(1, 3).get(), 10);
    frames(1);
    EXPECT_FALSE(up->upgradeButtons[1]->activeSelf());
    EXPECT_TRUE(up->upgradeButtons[0]->activeSelf());
    EXPECT_EQ(pipsOn(up->block2), 10);
    // With plenty of coins, the refusal below can only come from the level limit and not from the
    // balance.
    wallet::addCoins(10000);
    up->unlockStat(1);
    EXPECT_EQ(up->stats[1], 10) << "nothing above the top level";
}

TEST_F(UpgradeCarsTest, TooSmallABalanceChangesNothingAndGemsBuyTheirOwnWay) {
    Config::car = 2;
    // One coin short of the 100 for level 2, while the single gem is exactly the gem price at
    // index 1.
    wallet::addCoins(99);
    wallet::addGems(1);
    up->openStats();
    up->unlockStat(0);
    EXPECT_EQ(up->stats[0], 1);
    EXPECT_EQ(wallet::coins(), 99);
    // A refused purchase must not write the key at all; checking the level alone would not show a
    // needlessly stored 1.
    EXPECT_FALSE(keys::stats(0, 2).exists());
    up->unlockStatGem(0);
    EXPECT_EQ(up->stats[0], 2);
    EXPECT_EQ(wallet::gems(), 0);
    EXPECT_EQ(keys::upgradeLevel(0, 2), 2);
    EXPECT_EQ(keys::upgradeLevel(0, 3), 1) << "levels are per car";
}

// Holds three categories of three items, with item 0 of each owned from the start. The menu is
// added to an inactive object so that its lists and prices are filled before open() activates it.
class ItemsMenuTest : public testing::CustomiseTest {
protected:
    ItemsMenuTest() {
        world().build([&] {
            GameObject* go = GameObject::create("Items");
            go->setActive(false);
            menu = go->addComponent<itemsMenu>();
            for (auto* list : {&menu->primaryWeapons, &menu->secondaryWeapons, &menu->meleeWeapons})
                for (int i = 0; i < 3; ++i) list->push_back(panel("item" + std::to_string(i)));
            menu->w1buy = menu->w2buy = menu->w3buy = {true, false, false};
            menu->pricew1 = menu->pricew2 = menu->pricew3 = {0, 10, 20};
            menu->nameWeapon = panel("name")->addComponent<Text>();
            menu->priceStars = panel("stars")->addComponent<Text>();
            menu->buyImg = panel("buyImg");
            menu->ITEMUI = go;
            menu->MENUUI = panel("menu");
            menu->randomEquip = panel("random")->addComponent<Toggle>();
        });
        // The counts match the single owned item in each category, which is why one purchase
        // brings a count to 2.
        Config::w1count = Config::w2count = Config::w3count = 1;
    }
    void open() {
        menu->gameObject().setActive(true);
        frames(1);
    }
    itemsMenu* menu = nullptr;
};

TEST_F(ItemsMenuTest, BuyingWithExactlyEnoughStarsLeavesNoneAndRecordsTheItem) {
    Config::stars = 10;
    open();
    // The menu numbers categories from 0 but the keys number them from 1, so a purchase in
    // category 1 is stored under weaponBought(2, item).
    menu->nextScreen();  // category 1
    menu->nextWeapon();
    frames(1);
    EXPECT_FALSE(menu->unlocked);
    EXPECT_EQ(menu->priceStars->text, "10");
    EXPECT_TRUE(menu->buyImg->activeSelf());
    menu->buyWeapon();
    EXPECT_EQ(Config::stars, 0);
    EXPECT_EQ(keys::stars(-1).get(), 0);
    EXPECT_TRUE(keys::weaponBought(2, 1).isSet());
    EXPECT_EQ(keys::weaponCount(2).get(), 2);
    frames(1);
    EXPECT_TRUE(menu->unlocked);
    EXPECT_FALSE(menu->buyImg->activeSelf());

    menu->nextWeapon();  // 20 stars, none left
    // This frame brings `unlocked` up to date for item 2; its last value, true, belonged to item
    // 1.
    frames(1);
    menu->buyWeapon();
    EXPECT_FALSE(keys::weaponBought(2, 2).isSet());
    EXPECT_EQ(Config::stars, 0);
}

TEST_F(ItemsMenuTest, LeavingOnALockedItemEquipsTheLastOwnedOneSeenAndKeepsTheOthers) {
    keys::weaponBought(1, 1).set();
    keys::weaponBought(3, 2).set();
    // Equipped items are static state, so leaving must write only the visited category; writing
    // all three would lose this choice.
    GameManager::mel = 2;  // equipped before; its category is not visited
    open();
    EXPECT_TRUE(menu->w1buy[1]);
    menu->nextWeapon();  // item 1, owned
    // Item 1 needs a frame on show to be seen as owned before the menu moves on to the locked item
    // 2.
    frames(1);
    EXPECT_EQ(menu->nameWeapon->text, "item1");
    menu->nextWeapon();  // item 2, not owned
    frames(1);
    world().input().tapKey(Key::Escape);
    frames(2);
    EXPECT_EQ(GameManager::prim, 1);
    EXPECT_EQ(GameManager::mel, 2);
    EXPECT_EQ(keys::weaponSlot(1).get(), 1);
    EXPECT_FALSE(menu->ITEMUI->activeSelf());
    EXPECT_TRUE(menu->MENUUI->activeSelf());
}

TEST_F(ItemsMenuTest, CategoriesWrapAndOnlyTheShownItemIsOut) {
    open();
    menu->prevScreen();
    EXPECT_EQ(menu->CurretScreen, 2);
    menu->nextScreen();
    EXPECT_EQ(menu->CurretScreen, 0);
    menu->prevWeapon();
    EXPECT_EQ(menu->prim, 2);
    // Counting the active items also proves that item 0 was put away, which checking item 2 alone
    // would miss.
    int out = 0;
    for (const auto& item : menu->primaryWeapons) out += item->activeSelf();
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(menu->primaryWeapons[2]->activeSelf());
    const float before = menu->rotY;
    frames(10);
    EXPECT_GT(menu->rotY, before) << "the model turns";
}

}  // namespace
}  // namespace skid
