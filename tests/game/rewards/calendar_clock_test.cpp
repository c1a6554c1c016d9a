/*
 * Checks the calendar dates that daily rewards are stored and compared by, and the coin balance
 * kept by the player data component. The date tests are plain functions on values, while the
 * balance tests need a world, because the component is read after a frame has run. Both care about
 * what survives a restart: dates must come back from text unchanged, and a balance must be
 * readable by a second component.
 */
#include "game/rewards/calendar_clock.h"

#include <gtest/gtest.h>

#include "game/rewards/player_data.h"
#include "game/state/keys.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

TEST(CalendarDateTest, TextRoundTripsAndCountsDaysAcrossMonthsYearsAndLeapDays) {
    const CalendarDate date{2028, 2, 29};
    EXPECT_EQ(dateText(date), "2028-02-29");
    EXPECT_EQ(parseDate("2028-02-29"), date);
    // 2028 is a leap year, so the 29th lies between these dates and the count is 2; in a common
    // year it would be 1.
    EXPECT_EQ(daysBetween({2028, 2, 28}, {2028, 3, 1}), 2);
    EXPECT_EQ(daysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
    // The count runs from the first date to the second, so an earlier second date gives a negative
    // number.
    EXPECT_EQ(daysBetween({2027, 1, 1}, {2026, 12, 31}), -1);
}

TEST(CalendarDateTest, RefusesTextThatIsNotADate) {
    for (const char* text : {"", "garbage", "12/24/2026", "2026-02-30", "2026-13-01", "2026-00-10", " 2026-01-01",
                             "2026-1-01x", "+026-01-01", "2026-01-01 00:00:00"})
        EXPECT_FALSE(parseDate(text)) << text;
}

using PlayerDataTest = testing::WorldTest;

TEST_F(PlayerDataTest, StartsAtAThousandNeverGoesBelowZeroAndSavesEveryChange) {
    auto* text = GameObject::create("coins")->addComponent<Text>();
    auto* data = GameObject::create("PlayerData")->addComponent<Pardey::PlayerData>();
    data->coinText = text;
    frames(1);
    EXPECT_EQ(data->Coins(), 1000);

    data->setCoins(-5);
    EXPECT_EQ(data->Coins(), 0);
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(keys::playerCoins().get(), 0);

    data->setCoins(250);
    // The second component shares nothing with the first but the store, so reading 250 shows that
    // setCoins saved it.
    auto* reloaded = GameObject::create("PlayerData2")->addComponent<Pardey::PlayerData>();
    frames(1);
    EXPECT_EQ(reloaded->Coins(), 250);
}

}  // namespace
}  // namespace skid
