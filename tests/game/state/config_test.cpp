// The start-up step of the game state and the item loadout.
#include "content/process_state.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"
#include "game/state/state_fixture.h"
#include "game/state/wallet.h"

namespace skid {
namespace {

// Runs the start-up step on a prepared store and checks the static game state it leaves behind,
// then does the same for banking credits, stars and the weapon loadout. Much of that state is
// static and outlives the objects, so tests put stale values in it first to see what gets
// overwritten. startConfig() sets the switches inside the build step, since start-up has to see
// them when it runs.
class ConfigTest : public testing::StateTest {
protected:
    Config* startConfig(bool lowQuality = false, bool deletePrefs = false) {
        Config* config = nullptr;
        world().build([&] {
            config = GameObject::create("GameState")->addComponent<Config>();
            config->lowQuality = lowQuality;
            config->deletePrefs = deletePrefs;
        });
        return config;
    }
};

// The tier counts from 0 while the logged text counts from 1, so tier 2 logs TIER 3. The log names
// the device's tier even when low memory or the switch forces the low profile.
struct ProfileCase {
    int tier;
    int memoryMB;
    bool lowQuality;
    bool lowTier;
    const char* log;
};

TEST_F(ConfigTest, QualityProfileFollowsTierMemoryAndTheForcedSwitch) {
    const ProfileCase cases[] = {
        {2, 8192, false, false, "TIER 3"},
        {1, 8192, false, false, "TIER 2"},
        {0, 8192, false, true, "TIER 1"},   // tier 0 is low whatever the memory
        {2, 1499, false, true, "TIER 3"},   // 1499 MB is low ...
        {2, 1500, false, false, "TIER 3"},  // ... 1500 MB is not
        {2, 8192, true, true, "TIER 3"},
    };
    for (const auto& c : cases) {
        // Static state from the previous case has to go before the next start-up.
        resetProcessState();
        // Without this an earlier case's TIER 3 line would satisfy a later check.
        world().log().clear();
        world().setSystemInfo(makeFixedSystemInfo(c.tier, c.memoryMB));
        Config* config = startConfig(c.lowQuality);
        EXPECT_EQ(Config::lowTier, c.lowTier) << "tier " << c.tier << ", " << c.memoryMB << " MB";
        EXPECT_TRUE(logged(c.log)) << c.log;
        EXPECT_EQ(config->deviceGraphicsTier(), c.tier);
    }
}

TEST_F(ConfigTest, StartUpSetsFrameRateCarCoinsCountsAndStars) {
    // A stale choice of car, which start-up must put back to 0.
    Config::car = 7;
    keys::weaponCount(2).set(4);
    keys::stars(0).set(12);
    startConfig();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::backgroundLoadingPriority(), ThreadPriority::Low);
    EXPECT_TRUE(Application::screenNeverSleeps());
    EXPECT_EQ(Config::car, 0);
    EXPECT_TRUE(keys::coins().exists());
    EXPECT_EQ(keys::coins().get(), 0);
    EXPECT_EQ(Config::w1count, 1) << "a missing count reads as 1, not 0";
    EXPECT_EQ(Config::w2count, 4);
    EXPECT_EQ(Config::w3count, 1);
    EXPECT_EQ(Config::stars, 12);
}

TEST_F(ConfigTest, ExistingCoinsAreKept) {
    keys::coins().set(950);
    startConfig();
    EXPECT_EQ(keys::coins().get(), 950);
}

TEST_F(ConfigTest, DeletePrefsWipesTheStoreButKeepsWhatWasReadBefore) {
    keys::weaponCount(1).set(3);
    keys::coins().set(100);
    keys::stars(0).set(9);
    // Differs from the stored 9 on purpose. Start-up reads the weapon counts, wipes the store and
    // only then looks for stars, so 5 survives; reading the stars before the wipe would give 9.
    Config::stars = 5;
    startConfig(false, true);
    EXPECT_FALSE(keys::coins().exists()) << "the coins written by start-up are deleted again";
    EXPECT_FALSE(keys::weaponCount(1).exists());
    EXPECT_EQ(Config::w1count, 3) << "counts read before the wipe stay in memory";
    EXPECT_EQ(Config::stars, 5) << "with no stored stars the count is left alone";
}

TEST_F(ConfigTest, SaveBanksCreditsIntoTheStoredWallet) {
    keys::coins().set(200);
    Config::credits = 5000;
    Config::save();
    EXPECT_EQ(keys::coins().get(), 5200);
    EXPECT_EQ(Config::credits, 0);
    Config::save();  // nothing staged: the wallet is rewritten unchanged
    EXPECT_EQ(keys::coins().get(), 5200);
}

TEST_F(ConfigTest, RewardedAdvertBanksFiveThousand) {
    keys::coins().set(10);
    // Banking takes all staged credits together: 10 + 3 + 5000 = 5013.
    Config::credits = 3;  // staged earlier and not yet banked
    wallet::finsihRewardedAd();
    EXPECT_EQ(keys::coins().get(), 5013);
    EXPECT_EQ(Config::credits, 0);
}

TEST_F(ConfigTest, StarsRoundTrip) {
    Config::stars = 33;
    Config::saveStars();
    // Clearing the count means the 33 can only come back from the store.
    Config::stars = 0;
    Config::loadStars();
    EXPECT_EQ(Config::stars, 33);
}

TEST_F(ConfigTest, LoadoutIsSavedAndLoadedOnlyWhenSlotOneExists) {
    GameManager::prim = 2;
    GameManager::sec = 5;
    GameManager::mel = 1;
    GameManager::randomEquip = true;
    GameManager::saveWeapons();
    EXPECT_EQ(keys::randomEquip().get(), 1);

    // The values in memory are cleared so that those checked below must come from the store, which
    // adding the component reads at once.
    GameManager::prim = GameManager::sec = GameManager::mel = 0;
    GameManager::randomEquip = false;
    GameObject::create("gm")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::prim, 2);
    EXPECT_EQ(GameManager::sec, 5);
    EXPECT_EQ(GameManager::mel, 1);
    EXPECT_TRUE(GameManager::randomEquip);

    prefs().deleteAll();
    GameManager::prim = 4;
    // With the store empty, loading must leave the 4 alone and not replace it with a default.
    GameManager::loadWeapons();
    EXPECT_EQ(GameManager::prim, 4) << "no stored loadout keeps the one in memory";
}

}  // namespace
}  // namespace skid
