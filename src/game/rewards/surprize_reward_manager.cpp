/*
 * Works out which day of a reward cycle it is, what that day pays and whether it can be claimed.
 * The constructor runs the check unless Config::dailyrewarded is already set. dailyCheck()
 * compares the stored claim date with today and prepares the day, kind, amount, tiles and texts.
 * ClaimReward() later pays exactly the amount drawn there and stores the day and date, which the
 * next check builds on.
 */
#include "game/rewards/surprize_reward_manager.h"

#include <climits>
#include <utility>

#include "game/rewards/calendar_clock.h"
#include "game/state/config.h"
#include "game/state/keys.h"
#include "game/state/wallet.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "platform/store.h"

namespace skid::Pardey {

namespace {

constexpr const char* kWaitText = "Wait and come back tomorrow for more rewards";
constexpr const char* kMissedText = "You didn't come back! come back tomorrow for more rewards";

CalendarDate today() { return calendarClock().now().date; }

/// Calendar days since the stored claim date; text that is not a date counts as long past.
long long daysSinceClaim() {
    const std::string stored = keys::rewardTakenTime().get();
    const auto date = parseDate(stored);
    if (!date) {
        Debug::logError("daily reward: stored claim date \"" + stored + "\" is not a date; treating it as long past");
        // Lands in the missed-day branch of dailyCheck(), which stores today's date and so
        // replaces the unreadable text.
        return LLONG_MAX;
    }
    return daysBetween(*date, today());
}

void storeToday() {
    keys::rewardTakenTime().set(dateText(today()));
    // Sets are already durable; the flush only hurries them onto the disk.
    prefs().flush();
}

}  // namespace

SurprizeRewardManager::SurprizeRewardManager(RewardTable table) : table_(std::move(table)) {
    // Comes before the check, so that a check after a wipe finds no claim date and leaves the
    // claim open.
    if (table_.deletePrefs) DeletePrefs();
    if (Config::dailyrewarded) return;
    Config::dailyrewarded = true;
    dailyCheck();
    ShowPopup();
}

void SurprizeRewardManager::DeletePrefs() {
    prefs().deleteAll();
    prefs().flush();
    Debug::log("Deleted");
}

std::string SurprizeRewardManager::GetDayString(int val) {
    if (val == 0) return "Today";
    if (val == 1) return "Tomorrow";
    return "Day " + std::to_string(val + 1);
}

void SurprizeRewardManager::dailyCheck() {
    const int stored = keys::currDay().get();
    // A stored day outside the cycle restarts it at 0, so day_ is a valid index for the tiles and
    // the modulo below.
    day_ = stored >= 0 && stored < kDays ? stored : 0;
    claimOpen_ = true;
    msgText_.clear();
    if (keys::rewardTakenTime().exists()) {
        const long long days = daysSinceClaim();
        if (days == 1) {
            // The check moves the cycle on and stores it; each launch on such a day moves it again
            // until a claim stores today's date.
            day_ = (day_ + 1) % kDays;
            // Without a stored claim date this whole block is skipped, and the claim is open on
            // the stored day.
            keys::currDay().set(day_);
        } else if (days < 1) {
            // Also covers negative differences, when the device's date is now earlier than the
            // stored one.
            claimOpen_ = false;
            msgText_ = kWaitText;
        } else {
            claimOpen_ = false;
            msgText_ = kMissedText;
            // Makes the next calendar day count as one day later. Claimed on the 3rd and back on
            // the 6th: closed today, then open on the 7th with the cycle moved on.
            storeToday();
        }
    }
    // The kind must be chosen first, because drawAmount() picks its list by isGems_ and the dialog
    // text names both.
    chooseKind();
    layOutDayTiles();
    currentReward_ = drawAmount();
    todayItem_ = {GetDayString(0), drawTodayPicture(), claimOpen_, currentReward_};
    msgTextDialog_.clear();
    if (claimOpen_)
        msgTextDialog_ = "Congratulations! You got " + std::to_string(currentReward_) + (isGems_ ? " GEMS" : " CREDITS") +
                         ", Come back tomorrow for more Rewards";
}

void SurprizeRewardManager::chooseKind() {
    switch (day_) {
        case 1:
        case 3:
            isGems_ = true;
            todayIcon_ = RewardIcon::Gems;
            break;
        case 2:
            isGems_ = false;
            todayIcon_ = RewardIcon::Credits;
            break;
        default:
            isGems_ = Random::range(0, 2) == 1;
            todayIcon_ = RewardIcon::Surprize;
            break;
    }
}

void SurprizeRewardManager::layOutDayTiles() {
    std::size_t tile = 0;
    for (int other = 0; other < kDays; ++other) {
        if (other == day_) continue;
        // On the last day of the cycle no tile reads "Tomorrow", since day 0 keeps its "Day 1"
        // label.
        dayTiles_[tile++] = {other == day_ + 1 ? GetDayString(1) : "Day " + std::to_string(other + 1), other};
    }
}

int SurprizeRewardManager::drawAmount() const {
    const std::vector<int>& amounts = isGems_ ? table_.randomRewardQuantListGems : table_.randomRewardQuantList;
    if (amounts.empty()) {
        Debug::logError(std::string("daily reward: no ") + (isGems_ ? "gem" : "credit") + " amounts to draw from; the reward is 0");
        return 0;
    }
    // Relies on the integer range leaving out its upper bound: three amounts give indices 0 to 2.
    return amounts[static_cast<std::size_t>(Random::range(0, static_cast<int>(amounts.size())))];
}

int SurprizeRewardManager::drawTodayPicture() const {
    return table_.randomTodaySpriteCount > 1 ? Random::range(0, table_.randomTodaySpriteCount) : 0;
}

bool SurprizeRewardManager::ClaimReward() {
    if (!claimOpen_) return false;
    // Closed before paying, so a second call returns false and pays nothing.
    claimOpen_ = false;
    if (isGems_)
        wallet::addGems(currentReward_);
    else
        wallet::addCoins(currentReward_);
    // The day is stored unchanged; moving on to the next one is left to dailyCheck().
    keys::currDay().set(day_);
    storeToday();
    msgText_ = kWaitText;
    todayItem_ = {GetDayString(0), drawTodayPicture(), false, currentReward_};
    return true;
}

void SurprizeRewardManager::OnClickClaim() {
    // Hides the claim button even when ClaimReward() refuses and leaves todayItem_ untouched.
    todayItem_.claimShown = false;
    ClaimReward();
}

}  // namespace skid::Pardey
