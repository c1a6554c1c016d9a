// Saved-progress keys: their spelling, types and defaults as stored data relies on them.
#include "game/state/keys.h"
#include "game/state/state_fixture.h"

namespace skid {
namespace {

// Checks the stored names, the defaults and the value types of the progress keys against literal
// expectations. Names are compared as text, and some values are read back through the raw store,
// because a changed spelling or type would leave progress saved earlier unreadable.
class KeysTest : public testing::StateTest {};

TEST_F(KeysTest, NumberedKeysAppendPlainDecimals) {
    // Where a key takes two numbers their order matters: stats(2, 5) puts 2 before "car" and 5
    // after it. Two-digit numbers show that nothing is padded or cut.
    const std::pair<std::string, std::string> names[] = {
        {keys::unlockCar(7).name, "unlockcar7"},
        {keys::stats(2, 5).name, "stats2car5"},
        {keys::stats(3, 15).name, "stats3car15"},
        {keys::carSkin(12).name, "car12"},
        {keys::carSkinSaved(12).name, "car12save"},
        {keys::discColor(4, 'g').name, "discColor4g"},
        {keys::playerCarDiscs(3).name, "playerCarDiscs3"},
        {keys::playerCarSpoilers(0).name, "playerCarSpoilers0"},
        {keys::unlockCarShow(1).name, "unlockcarshow1"},
        {keys::manyCreditsShow(2).name, "manycreditsshow2"},
        {keys::mapOpen(3).name, "mapn3"},
        {keys::levelOpen(0).name, "levelN0"},
        {keys::driftRecord(2).name, "drift2"},
        {keys::timeRecord(8).name, "time8"},
        {keys::weaponSlot(2).name, "w2"},
        {keys::weaponCount(3).name, "w3count"},
        {keys::weaponBought(1, 4).name, "w1buy4"},
        {keys::currDay().name, "CURR_DAY"},
        {keys::playerCoins().name, "PLAYER_COINS"},
    };
    for (auto& [actual, expected] : names) EXPECT_EQ(actual, expected);
}

TEST_F(KeysTest, FreshInstallDefaults) {
    EXPECT_EQ(keys::coins().get(), 0);
    EXPECT_EQ(keys::levelN().get(), 1.0f);
    EXPECT_EQ(keys::expUP().get(), 2500.0f);
    EXPECT_EQ(keys::playerCoins().get(), 1000);
    EXPECT_EQ(keys::weaponCount(1).get(), 1);
    // The argument is the fallback, not part of the name, so with nothing stored the 6 comes
    // straight back.
    EXPECT_EQ(keys::stars(6).get(), 6) << "missing stars keep the in-memory count";
    EXPECT_FALSE(keys::unlockCar(0).isSet());
}

TEST_F(KeysTest, UpgradeLevelsBelowOneReadAsLevelOne) {
    EXPECT_EQ(keys::upgradeLevel(1, 3), 1);
    // A stored 0 is a different case from a missing key, and both must read as 1.
    keys::stats(1, 3).set(0);
    EXPECT_EQ(keys::upgradeLevel(1, 3), 1);
    keys::stats(1, 3).set(4);
    EXPECT_EQ(keys::upgradeLevel(1, 3), 4);
}

TEST_F(KeysTest, FlagsAreTestedByPresenceAndTwoFamiliesAreFloats) {
    keys::unlockCar(5).set();
    keys::unlockCarShow(1).set();
    EXPECT_TRUE(keys::unlockCar(5).isSet());
    EXPECT_EQ(prefs().getInt("unlockcar5", 0), 1);
    EXPECT_EQ(prefs().getFloat("unlockcarshow1", 0.0f), 1.0f);
    EXPECT_EQ(prefs().getInt("unlockcarshow1", -1), -1) << "stored as float, so an int read gets the default";
    // Even a stored 0 counts as set, so a flag can't be cleared by writing 0 to it.
    prefs().setInt("mapn2", 0);
    EXPECT_TRUE(keys::mapOpen(2).isSet()) << "presence, not value";
}

TEST_F(KeysTest, PlayerLevelAndLevelFlagsAreDifferentKeys) {
    keys::levelN().set(3.0f);
    // This flag is stored as levelN0, close in spelling to the player's level, so both are written
    // before either is read. The level of 3 must not make flag 3 look set.
    keys::levelOpen(0).set();
    EXPECT_EQ(keys::levelN().get(), 3.0f);
    EXPECT_TRUE(keys::levelOpen(0).isSet());
    EXPECT_FALSE(keys::levelOpen(3).isSet());
}

TEST_F(KeysTest, CalendarDayWrapsWhenStored) {
    // Day 4 is kept, while 5 and above go back to 0. This is a reset and not a remainder: 9 reads
    // back as 0, where 9 modulo 5 would give 4.
    const std::pair<int, int> days[] = {{0, 0}, {4, 4}, {5, 0}, {9, 0}};
    for (auto [day, stored] : days) {
        keys::currDay().set(day);
        EXPECT_EQ(keys::currDay().get(), stored) << day;
    }
}

}  // namespace
}  // namespace skid
