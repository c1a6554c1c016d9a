// The map selector: the start area, purchases at and below the price in both currencies, the
// card wrap, and the screen switch.
#include <string>
#include <vector>

#include "game/menu/select_map.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"

namespace skid {
namespace {

// Builds a map selector with six areas out of plain objects, then drives its purchase, paging and
// screen calls. Each result is read back from more than one place: the stored keys, the wallet,
// the selector's own flags and the buttons it shows. Keys and balances are written before build(),
// so the selector finds them when it comes up. The two price tables are indexed by area, and area
// 3, the start area, costs 0 in both.
constexpr int kCoinPrice[SelectMap::kAreas] = {500, 1500, 2000, 0, 3000, 4000};
constexpr int kGemPrice[SelectMap::kAreas] = {5, 15, 20, 0, 30, 40};

class SelectMapTest : public testing::StateTest {
protected:
    // Play buttons start hidden and buy buttons are left as created, so a play button that shows
    // later was switched on by the selector.
    void build() {
        world().build([this] {
            GameObject* menuPanel = GameObject::create("MenuWindow");
            GameObject* panel = GameObject::create("SelectMapUI");
            selector = GameObject::create("SelectMap")->addComponent<SelectMap>();
            selector->Menu = menuPanel;
            selector->select = panel;
            for (int i = 0; i < SelectMap::kAreas; ++i) {
                GameObject* card = GameObject::create("Map" + std::to_string(i));
                // One card starts shown, the one at index 0. A test that begins on another card
                // has to move both the card and currentMap.
                card->setActive(i == 0);
                selector->maps.emplace_back(card);
                selector->unlockBtn.emplace_back(GameObject::create("Buy" + std::to_string(i)));
                GameObject* play = GameObject::create("Play" + std::to_string(i));
                play->setActive(false);
                selector->playBtn.emplace_back(play);
                // Cards, buttons and both price lists are filled in the same loop, since index i
                // must mean the same area in all of them.
                selector->prices.push_back(kCoinPrice[i]);
                selector->pricesGems.push_back(kGemPrice[i]);
            }
            panel->setActive(false);
        });
    }
    bool playShown(int n) const { return selector->playBtn[static_cast<std::size_t>(n)]->activeSelf(); }
    bool buyShown(int n) const { return selector->unlockBtn[static_cast<std::size_t>(n)]->activeSelf(); }
    // Gives the index of the single shown card, or -1 when all are hidden, a value that matches no
    // card.
    int shownCard() const {
        int shown = -1;
        for (int i = 0; i < SelectMap::kAreas; ++i)
            if (selector->maps[static_cast<std::size_t>(i)]->activeSelf()) shown = shown < 0 ? i : -2;
        return shown;
    }

    // Set by build() and null until then, so the helpers above may be called only after it.
    SelectMap* selector = nullptr;
};

TEST_F(SelectMapTest, AFreshInstallOpensTheStartAreaAndShowsPlayForItAlone) {
    build();
    // No key was written before build(), so this one comes from the selector itself.
    EXPECT_TRUE(keys::mapOpen(SelectMap::kStartArea).isSet());
    for (int i = 0; i < SelectMap::kAreas; ++i) {
        const bool open = i == SelectMap::kStartArea;
        EXPECT_EQ(playShown(i), open) << "area " << i;
        EXPECT_EQ(buyShown(i), !open) << "area " << i;
        EXPECT_EQ(selector->unlockMaps[static_cast<std::size_t>(i)], open) << "area " << i;
    }
}

TEST_F(SelectMapTest, AreasBoughtBeforeShowPlay) {
    keys::mapOpen(1).set();
    keys::mapOpen(5).set();
    build();
    // Area 3 is expected open although only 1 and 5 were stored, because it is the start area.
    for (int i = 0; i < SelectMap::kAreas; ++i) EXPECT_EQ(playShown(i), i == 1 || i == 3 || i == 5) << "area " << i;
}

struct Purchase {
    bool withGems;
    int balance;       // of the currency paid in
    bool opens;
    // Equals balance when the purchase is refused, otherwise balance less the price.
    int balanceAfter;
};

class SelectMapPurchaseTest : public SelectMapTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(SelectMapPurchaseTest, BuysAreaTwoOnlyWhenTheStoredBalanceCoversItsPrice) {
    const Purchase p = GetParam();
    // In the coin cases 77 gems would cover the gem price of 20, so a refusal at 1999 coins also
    // shows that the selector does not turn to the other currency.
    constexpr int kOtherBalance = 77;
    keys::coins().set(p.withGems ? kOtherBalance : p.balance);
    keys::gems().set(p.withGems ? p.balance : kOtherBalance);
    build();
    if (p.withGems)
        selector->unlockViaGems(2);
    else
        selector->unlock(2);
    EXPECT_EQ(p.withGems ? wallet::gems() : wallet::coins(), p.balanceAfter);
    EXPECT_EQ(p.withGems ? wallet::coins() : wallet::gems(), kOtherBalance);
    // The stored key, the flag and the two buttons must agree, both after a purchase and after a
    // refusal.
    EXPECT_EQ(keys::mapOpen(2).isSet(), p.opens);
    EXPECT_EQ(selector->unlockMaps[2], p.opens);
    EXPECT_EQ(playShown(2), p.opens);
    EXPECT_EQ(buyShown(2), !p.opens);
}

// Area 2 costs 2000 coins or 20 gems. Exactly 2000 opens it and leaves 0, 1999 is refused and
// kept, 2250 leaves 250; 20 gems open it and 19 do not.
INSTANTIATE_TEST_SUITE_P(AtAndBelowThePrice, SelectMapPurchaseTest,
                         ::testing::Values(Purchase{false, kCoinPrice[2], true, 0},
                                           Purchase{false, kCoinPrice[2] - 1, false, kCoinPrice[2] - 1},
                                           Purchase{false, kCoinPrice[2] + 250, true, 250},
                                           Purchase{true, kGemPrice[2], true, 0},
                                           Purchase{true, kGemPrice[2] - 1, false, kGemPrice[2] - 1}));

TEST_F(SelectMapTest, AnAreaIsPaidForOnce) {
    // Enough for two payments of 1500, so a second charge could go through and would show as 0
    // left instead of 1500.
    keys::coins().set(kCoinPrice[1] * 2);
    build();
    selector->unlock(1);
    selector->unlock(1);
    selector->unlockViaGems(1);
    EXPECT_EQ(wallet::coins(), kCoinPrice[1]);
}

TEST_F(SelectMapTest, CardsWrapAtBothEnds) {
    build();
    // The card and currentMap are moved to 5 by hand and together, so that Next() starts from a
    // consistent last card.
    selector->maps[0]->setActive(false);
    selector->currentMap = 5;
    selector->maps[5]->setActive(true);
    selector->Next();
    EXPECT_EQ(selector->currentMap, 0);
    EXPECT_EQ(shownCard(), 0);
    selector->Prev();
    EXPECT_EQ(selector->currentMap, 5);
    EXPECT_EQ(shownCard(), 5);
    // An ordinary step from 5 to 4, after the two that wrap.
    selector->Prev();
    EXPECT_EQ(shownCard(), 4);
}

TEST_F(SelectMapTest, OpeningAndClosingSwapsItWithTheMenuPanel) {
    build();
    selector->openSelect();
    EXPECT_TRUE(selector->select->activeSelf());
    EXPECT_FALSE(selector->Menu->activeSelf());
    selector->closeSelect();
    EXPECT_FALSE(selector->select->activeSelf());
    EXPECT_TRUE(selector->Menu->activeSelf());
}

TEST_F(SelectMapTest, AClosedAreaIsNotPlayed) {
    build();
    // Any value but 4 would do: it must differ from the area asked for, or a play() that went
    // through would not show.
    Config::mapNumber = 0;
    selector->play(4);
    EXPECT_EQ(Config::mapNumber, 0);
    EXPECT_TRUE(logged("area 4 is not open"));
}

}  // namespace
}  // namespace skid
