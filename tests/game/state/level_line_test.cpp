// Experience, the level curve, the wallet rules and the read-outs.
#include "game/state/keys.h"
#include "game/state/player_coins.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"

namespace skid {
namespace {

// These cases drive the level curve through static members of LevelLine, so a test can set
// experience, level and threshold with or without an instance. Most create the component, change
// the experience, run a frame and then read both the statics and the stored keys. The read-out and
// wallet cases need no LevelLine component: they fill the statics or the store directly.
class LevelTest : public testing::StateTest {
protected:
    LevelLine* line() { return GameObject::create("LevelLine")->addComponent<LevelLine>(); }
};

// Counts announcements, so a test can tell one call per level from a single call for the whole
// surplus.
struct Announcer : LevelUpAnnouncer {
    int shown = 0;
    void showLevelUp() override { ++shown; }
};

TEST_F(LevelTest, SurplusCarriesOverAndTheBonusIsPaid) {
    keys::coins().set(40);
    line();
    // Set after line(), because creation replaces the experience in memory when a stored value
    // exists. With 2500 needed for level 2, 2600 leaves 100, and the bonus takes the coins from 40
    // to 540.
    LevelLine::nowExp = 2600;
    frames(1);
    EXPECT_EQ(LevelLine::levelN, 2);
    EXPECT_EQ(LevelLine::nowExp, 100);
    EXPECT_EQ(LevelLine::expTolvlUP, 10000);
    EXPECT_EQ(keys::coins().get(), 540);
    EXPECT_TRUE(logged("lvl UP 1"));
    EXPECT_EQ(keys::exp().get(), 100.0f);
    EXPECT_EQ(keys::expUP().get(), 10000.0f);
    EXPECT_EQ(keys::levelN().get(), 2.0f);
    // Existence is checked apart from the value, so a zero that was really written is told from a
    // key that was not.
    EXPECT_TRUE(keys::additionExp().exists());
    EXPECT_EQ(keys::additionExp().get(), 0.0f);
}

TEST_F(LevelTest, ExactlyEnoughLevelsUpAndLeavesZero) {
    line();
    // The threshold is inclusive: 2500 of 2500 is enough.
    LevelLine::addExp(2500);
    frames(1);
    EXPECT_EQ(LevelLine::levelN, 2);
    EXPECT_EQ(LevelLine::nowExp, 0);
}

TEST_F(LevelTest, ABigSurplusIsWorkedOffOneLevelPerFrame) {
    auto* announcer = GameObject::create("lvlUP")->addComponent<Announcer>();
    LevelLine::emulator = announcer;
    line();
    // The sum is 27507. The frames leave 25007, then 15007, then 7. The fourth finds 7 below
    // 20000, so the level stays at 4, and three bonuses of 500 make 1500 coins.
    LevelLine::addExp(2500 + 10000 + 15000 + 7);  // levels 1->2->3->4 and 7 over
    const float expected[] = {2, 3, 4, 4};
    for (float level : expected) {
        frames(1);
        EXPECT_EQ(LevelLine::levelN, level);
    }
    EXPECT_EQ(LevelLine::nowExp, 7);
    EXPECT_EQ(LevelLine::expTolvlUP, 20000);
    EXPECT_EQ(keys::coins().get(), 1500);
    EXPECT_EQ(announcer->shown, 3);
}

TEST_F(LevelTest, CreationReadsOnlyTheKeysThatExist) {
    LevelLine::levelN = 6;
    LevelLine::nowExp = 11;
    keys::expUP().set(15000);
    keys::exp().set(300);
    // No frame runs before the checks, so the values must be loaded during creation itself.
    line();
    EXPECT_EQ(LevelLine::expTolvlUP, 15000);
    EXPECT_EQ(LevelLine::nowExp, 300);
    EXPECT_EQ(LevelLine::levelN, 6) << "no stored level keeps the one in memory";
}

TEST_F(LevelTest, LevelReadOutShowsNumberAndFill) {
    Text* number = GameObject::create("n")->addComponent<Text>();
    UiImage* bar = GameObject::create("bar")->addComponent<UiImage>();
    auto* ui = GameObject::create("ui")->addComponent<levelLineUI>();
    ui->lvlN = number;
    ui->img = bar;
    LevelLine::levelN = 3;
    // 3750 of 15000 is a quarter of the bar.
    LevelLine::nowExp = 3750;
    LevelLine::expTolvlUP = 15000;
    frames(1);
    EXPECT_EQ(number->text, "3");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

struct Tally : CoinTally {
    int coins = 0;
    int runningCoins() const override { return coins; }
};

TEST_F(LevelTest, CoinReadOutsShowTheStoreOrTheRunningTally) {
    auto makeLabel = [](const char* initial) {
        Text* t = GameObject::create("label")->addComponent<Text>();
        t->text = initial;
        return t;
    };
    auto* gems = GameObject::create("gems")->addComponent<PlayerCoins>();
    gems->isGems = true;
    gems->text = makeLabel("--");
    auto* coins = GameObject::create("coins")->addComponent<PlayerCoins>();
    coins->text = makeLabel("--");
    auto* inGame = GameObject::create("run")->addComponent<PlayerCoins>();
    auto* tally = GameObject::create("Drifting")->addComponent<Tally>();
    inGame->inGame = true;
    inGame->drift = tally;
    inGame->text = makeLabel("");

    // The in-game label must show 56 although the store holds 1234.
    keys::coins().set(1234);
    tally->coins = 56;
    frames(1);
    EXPECT_EQ(gems->text->text, "--") << "no gems key yet: the scene's text stays";
    EXPECT_EQ(coins->text->text, "1234");
    EXPECT_EQ(inGame->text->text, "56");
    keys::gems().set(7);
    frames(1);
    EXPECT_EQ(gems->text->text, "7");
}

TEST_F(LevelTest, WalletChangesAreMadeAgainstTheStoredValue) {
    keys::coins().set(100);
    const int staleCopy = wallet::coins();
    wallet::addCoins(500);  // a level-up bonus
    wallet::addCoins(350);  // a race reward
    EXPECT_EQ(wallet::coins(), staleCopy + 850) << "no earner overwrites another";

    // One coin more than the 950 held is refused, while spending exactly 950 succeeds and leaves
    // zero.
    EXPECT_FALSE(wallet::spendCoins(951));
    EXPECT_EQ(wallet::coins(), 950) << "a refused purchase writes nothing";
    EXPECT_TRUE(wallet::spendCoins(950));
    EXPECT_EQ(wallet::coins(), 0);
    EXPECT_FALSE(wallet::spendGems(1));
    EXPECT_FALSE(keys::gems().exists());

    // Only 647 below the largest int, so adding 5000 has to clamp. The negative amount that
    // follows changes nothing.
    keys::coins().set(2147483000);
    wallet::addCoins(5000);
    EXPECT_EQ(wallet::coins(), 2147483647) << "saturates instead of wrapping negative";
    wallet::addCoins(-10);
    EXPECT_EQ(wallet::coins(), 2147483647);
}

}  // namespace
}  // namespace skid
