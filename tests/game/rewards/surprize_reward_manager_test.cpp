/*
 * Plays the daily reward dialog through a series of launches on chosen dates. Each launch sets a
 * fake clock, clears the once-per-process flag and builds a new manager, whose constructor
 * compares today with the stored claim date and settles the day of the five-day cycle, the
 * messages and whether a claim is open. Claiming then pays the wallet and stores the date. Because
 * the preferences outlive the managers, the order of launches and claims within a test matters:
 * each launch starts from what the one before it stored.
 */
#include "game/rewards/surprize_reward_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "game/rewards/calendar_clock.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/random.h"
#include "platform/store.h"
#include "support/world_fixture.h"

namespace skid {
namespace {

using Pardey::RewardIcon;
using Pardey::SurprizeRewardManager;

constexpr const char* kWait = "Wait and come back tomorrow for more rewards";
constexpr const char* kMissed = "You didn't come back! come back tomorrow for more rewards";

// Goes through a serial day count, so month and year ends carry over by themselves: 2026-12-30
// plus 2 gives 2027-01-01. A negative count steps back the same way.
CalendarDate plusDays(CalendarDate date, int days) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                                     day{static_cast<unsigned>(date.day)}}} +
                             std::chrono::days{days}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Reads the time through a pointer on every call, so changing the pointed-to value moves the clock
// without installing a new one. The value must outlive the clock.
struct FakeClock : CalendarClock {
    LocalDateTime* time;
    explicit FakeClock(LocalDateTime* t) : time(t) {}
    LocalDateTime now() const override { return *time; }
};

class RewardTest : public testing::WorldTest {
protected:
    // The clock is swapped globally, so the previous one is kept and put back in the destructor.
    // That happens before now_ is destroyed, and the fake never outlives the time it points to.
    RewardTest() { previousClock_ = setCalendarClock(std::make_unique<FakeClock>(&now_)); }
    ~RewardTest() override { setCalendarClock(std::move(previousClock_)); }

    /// A new launch of the game on `date` at `hour`:`minute`.
    std::unique_ptr<SurprizeRewardManager> launch(CalendarDate date, int hour = 12, int minute = 0) {
        now_ = {date, hour, minute, 0};
        // The flag outlives a manager, so it has to be cleared to stand for a new process;
        // otherwise the second launch in a test would show no dialog. The stored preferences are
        // left alone on purpose.
        Config::dailyrewarded = false;
        return std::make_unique<SurprizeRewardManager>(table_);
    }
    /// A player whose last claim was day `day` of the cycle on `date`.
    void claimedOn(int day, CalendarDate date) {
        keys::currDay().set(day);
        keys::rewardTakenTime().set(dateText(date));
    }

    // The two amount lists share no value, so an amount drawn from the wrong list is caught by the
    // membership check.
    Pardey::RewardTable table_{{100, 200, 300}, {5, 10}, 3};
    LocalDateTime now_;

private:
    std::unique_ptr<CalendarClock> previousClock_;
};

TEST_F(RewardTest, FirstClaimPaysSavesAndClosesTheDayForRelaunches) {
    auto manager = launch({2026, 3, 1});
    ASSERT_TRUE(manager->dialogShown());
    EXPECT_EQ(manager->day(), 0);
    ASSERT_TRUE(manager->claimOpen());
    EXPECT_TRUE(manager->todayItem().claimShown);
    EXPECT_EQ(manager->todayItem().dayText, "Today");
    EXPECT_EQ(manager->msgText(), "");
    // The first day pays a random kind and amount, so the test reads both here and builds its
    // later expectations from them.
    const int reward = manager->currentReward();
    const bool gems = manager->isGems();
    EXPECT_EQ(manager->msgTextDialog(), "Congratulations! You got " + std::to_string(reward) +
                                            (gems ? " GEMS" : " CREDITS") + ", Come back tomorrow for more Rewards");

    manager->OnClickClaim();
    EXPECT_EQ(gems ? wallet::gems() : wallet::coins(), reward);
    // The other currency must stay at zero, which shows that the claim pays into one wallet only.
    EXPECT_EQ(gems ? wallet::coins() : wallet::gems(), 0);
    EXPECT_EQ(keys::rewardTakenTime().get(), "2026-03-01");
    EXPECT_EQ(manager->msgText(), kWait);
    EXPECT_FALSE(manager->todayItem().claimShown);
    EXPECT_FALSE(manager->ClaimReward()) << "a second claim the same day pays nothing";
    EXPECT_EQ(gems ? wallet::gems() : wallet::coins(), reward);

    // Almost twelve hours have passed but the date is the same, so the claim stays closed: dates
    // are compared, not elapsed hours.
    auto again = launch({2026, 3, 1}, 23, 59);
    EXPECT_FALSE(again->claimOpen());
    EXPECT_FALSE(again->todayItem().claimShown);
    EXPECT_EQ(again->msgText(), kWait);
    EXPECT_EQ(again->msgTextDialog(), "");
    EXPECT_EQ(again->day(), 0);
}

TEST_F(RewardTest, RunsOncePerProcess) {
    auto first = launch({2026, 3, 1});
    // Built directly instead of through launch, which would clear the flag that the first manager
    // has set.
    SurprizeRewardManager second(table_);
    EXPECT_FALSE(second.dialogShown());
    EXPECT_FALSE(second.ClaimReward());
    EXPECT_EQ(wallet::coins() + wallet::gems(), 0);
}

struct DayCase {
    int claimedDay;
    int daysLater;
    int day;
    bool open;
    const char* message;
};

class CalendarDayTest : public RewardTest, public ::testing::WithParamInterface<DayCase> {};

// Each case stores a claim on 2026-12-30, launches daysLater days on, and checks the day, the
// message and what the launch wrote back to the store.
TEST_P(CalendarDayTest, MovesTheCycleOnOnlyTheDayAfterAClaim) {
    const DayCase c = GetParam();
    const CalendarDate claimed{2026, 12, 30};  // so the later days cross the year's end
    claimedOn(c.claimedDay, claimed);
    const CalendarDate today = plusDays(claimed, c.daysLater);
    auto manager = launch(today);
    EXPECT_EQ(manager->day(), c.day);
    EXPECT_EQ(manager->claimOpen(), c.open);
    EXPECT_EQ(manager->todayItem().claimShown, c.open);
    EXPECT_EQ(manager->msgText(), c.message);
    // A missed day restarts the wait from today; the day after a claim the check stores the new day.
    EXPECT_EQ(keys::rewardTakenTime().get(), dateText(c.daysLater >= 2 ? today : claimed));
    EXPECT_EQ(keys::currDay().get(), c.day);
}

// One day later moves the cycle on, and day 4 wraps to 0. Two or more days later the day stays and
// the claim is closed. A clock set back by a day behaves like the claim day itself: wait, with the
// stored date untouched.
INSTANTIATE_TEST_SUITE_P(Days, CalendarDayTest,
                         ::testing::Values(DayCase{0, 0, 0, false, kWait}, DayCase{0, 1, 1, true, ""},
                                           DayCase{3, 1, 4, true, ""}, DayCase{4, 1, 0, true, ""},
                                           DayCase{2, 2, 2, false, kMissed}, DayCase{3, 9, 3, false, kMissed},
                                           DayCase{1, -1, 1, false, kWait}));

TEST_F(RewardTest, AfterAMissedDayTheNextDayMovesOnByOne) {
    claimedOn(2, {2026, 5, 1});
    // This launch finds a gap of three days and stores May 4 as the new date. The launch on May 5
    // is then one day after it, so day 2 becomes 3.
    EXPECT_EQ(launch({2026, 5, 4})->msgText(), kMissed);
    auto manager = launch({2026, 5, 5});
    EXPECT_EQ(manager->day(), 3);
    EXPECT_TRUE(manager->claimOpen());
}

TEST_F(RewardTest, EachLaunchOnAClaimableDayMovesTheCycleOnUntilAClaim) {
    claimedOn(1, {2026, 5, 1});
    // The launch stores day 2 but leaves the claim date at May 1, since nothing was claimed. The
    // next launch on May 2 therefore still sees a gap of one day and moves on to 3. Claiming
    // stores May 2, the gap becomes 0 and the day holds until May 3.
    EXPECT_EQ(launch({2026, 5, 2})->day(), 2);
    auto manager = launch({2026, 5, 2}, 18);
    EXPECT_EQ(manager->day(), 3) << "the second launch moves it again";
    ASSERT_TRUE(manager->ClaimReward());
    EXPECT_EQ(keys::currDay().get(), 3);
    EXPECT_EQ(launch({2026, 5, 2}, 20)->day(), 3) << "after the claim the day stays";
    EXPECT_EQ(launch({2026, 5, 3})->day(), 4);
}

// Only two minutes separate the launches, but the date changes between them, and that is enough to
// open day 1.
TEST_F(RewardTest, AClaimAtOneMinuteToMidnightOpensTheNextOneAtOneMinutePast) {
    auto manager = launch({2026, 12, 31}, 23, 59);
    ASSERT_TRUE(manager->ClaimReward());
    auto next = launch({2027, 1, 1}, 0, 1);
    EXPECT_TRUE(next->claimOpen());
    EXPECT_EQ(next->day(), 1);
}

TEST_F(RewardTest, AStoredClaimDateThatIsNotADateCountsAsLongPast) {
    for (const char* text : {"", "garbage", "12/24/2026 00:00:00", "2026-02-30"}) {
        keys::currDay().set(3);
        keys::rewardTakenTime().set(text);
        auto manager = launch({2026, 6, 10});
        EXPECT_EQ(manager->msgText(), kMissed) << text;
        EXPECT_FALSE(manager->claimOpen()) << text;
        EXPECT_EQ(manager->day(), 3) << text;
        EXPECT_EQ(keys::rewardTakenTime().get(), "2026-06-10") << text;
    }
    EXPECT_TRUE(logged("is not a date"));
    // The last failed parse stored June 10 in place of the bad text, so June 11 is an ordinary day
    // after and the claim opens again.
    EXPECT_TRUE(launch({2026, 6, 11})->claimOpen());
}

TEST_F(RewardTest, AStoredDayOutsideTheCycleReadsAsTheFirst) {
    for (int stored : {7, -3}) {
        // Written under the raw preference name so that a value outside 0 to 4 reaches the store
        // as it is.
        prefs().setInt("CURR_DAY", stored);
        EXPECT_EQ(launch({2026, 6, 10})->day(), 0) << stored;
    }
}

struct TilesCase {
    int day;
    std::array<const char*, 4> texts;
    std::array<int, 4> pictures;
};

class DayTilesTest : public RewardTest, public ::testing::WithParamInterface<TilesCase> {};

// The four tiles list the cycle in order with today left out. Pictures use the zero-based day and
// labels the one-based day, except that the day after today reads "Tomorrow". For day 1 the
// pictures are 0, 2, 3, 4 and the labels start "Day 1", "Tomorrow". On day 4 the next day wraps to
// the first, which keeps its "Day 1" label.
TEST_P(DayTilesTest, ShowTheOtherDaysOfTheCycle) {
    const TilesCase c = GetParam();
    // Only the day is stored, with no claim date, so the launch counts as a first run and does not
    // move the day on.
    keys::currDay().set(c.day);
    auto manager = launch({2026, 6, 10});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(manager->dayTiles()[i].dayText, c.texts[i]) << i;
        EXPECT_EQ(manager->dayTiles()[i].picture, c.pictures[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Days, DayTilesTest,
                         ::testing::Values(TilesCase{0, {"Tomorrow", "Day 3", "Day 4", "Day 5"}, {1, 2, 3, 4}},
                                           TilesCase{1, {"Day 1", "Tomorrow", "Day 4", "Day 5"}, {0, 2, 3, 4}},
                                           TilesCase{2, {"Day 1", "Day 2", "Tomorrow", "Day 5"}, {0, 1, 3, 4}},
                                           TilesCase{3, {"Day 1", "Day 2", "Day 3", "Tomorrow"}, {0, 1, 2, 4}},
                                           TilesCase{4, {"Day 1", "Day 2", "Day 3", "Day 4"}, {0, 1, 2, 3}}));

// Days 1 and 3 always pay gems and day 2 credits. Days 0 and 4 show the surprise icon and pick the
// kind at random.
TEST_F(RewardTest, TheDaySetsTheKindOfRewardAndItsAmountComesFromThatList) {
    const struct {
        int day;
        bool gems;
        RewardIcon icon;
    } fixed[] = {{1, true, RewardIcon::Gems}, {3, true, RewardIcon::Gems}, {2, false, RewardIcon::Credits}};
    for (const auto& c : fixed) {
        keys::currDay().set(c.day);
        auto manager = launch({2026, 6, 10});
        EXPECT_EQ(manager->isGems(), c.gems) << c.day;
        EXPECT_EQ(manager->todayIcon(), c.icon) << c.day;
        EXPECT_EQ(manager->rewardIcon(), c.icon) << c.day;
    }
    bool sawGems = false, sawCredits = false;
    // Even seeds play day 0 and odd seeds day 4, twenty launches each. Both kinds must turn up
    // somewhere in the forty, which a fixed choice would fail.
    for (unsigned long long seed = 0; seed < 40; ++seed) {
        Random::setSeed(seed);
        keys::currDay().set(seed % 2 ? 4 : 0);
        auto manager = launch({2026, 6, 10});
        EXPECT_EQ(manager->todayIcon(), RewardIcon::Surprize);
        const auto& list = manager->isGems() ? table_.randomRewardQuantListGems : table_.randomRewardQuantList;
        EXPECT_NE(std::find(list.begin(), list.end(), manager->currentReward()), list.end());
        // With a sprite count of 3 the picture must be 0, 1 or 2.
        EXPECT_GE(manager->todayItem().picture, 0);
        EXPECT_LT(manager->todayItem().picture, table_.randomTodaySpriteCount);
        (manager->isGems() ? sawGems : sawCredits) = true;
    }
    EXPECT_TRUE(sawGems && sawCredits);
}

TEST_F(RewardTest, EmptyAmountListsPayNothingAndSaySo) {
    table_ = {};
    // Day 2 is a credit day, so the empty credit list is the one that gets consulted.
    keys::currDay().set(2);
    auto manager = launch({2026, 6, 10});
    EXPECT_EQ(manager->currentReward(), 0);
    // The claim still goes through and returns true; it just pays 0.
    EXPECT_TRUE(manager->ClaimReward());
    EXPECT_EQ(wallet::coins(), 0);
    EXPECT_TRUE(logged("no credit amounts"));
}

TEST_F(RewardTest, TheDeleteSwitchWipesTheStoreBeforeTheCheck) {
    claimedOn(3, {2026, 6, 10});
    wallet::addCoins(50);
    // Without the wipe this launch would fall on the claim day, showing day 3 with the claim
    // closed. Day 0 and an open claim show that the store was emptied before the date was
    // compared.
    table_.deletePrefs = true;
    auto manager = launch({2026, 6, 10});
    EXPECT_TRUE(logged("Deleted"));
    EXPECT_EQ(wallet::coins(), 0);
    EXPECT_EQ(manager->day(), 0);
    EXPECT_TRUE(manager->claimOpen()) << "a wiped store is a first run";
}

// Only 0 and 1 have words of their own; from 2 on the number shown is one higher than the
// argument.
TEST(DayStringTest, NamesTheDaysAhead) {
    EXPECT_EQ(SurprizeRewardManager::GetDayString(0), "Today");
    EXPECT_EQ(SurprizeRewardManager::GetDayString(1), "Tomorrow");
    EXPECT_EQ(SurprizeRewardManager::GetDayString(2), "Day 3");
    EXPECT_EQ(SurprizeRewardManager::GetDayString(4), "Day 5");
}

}  // namespace
}  // namespace skid
