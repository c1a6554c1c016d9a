// The five-day reward calendar: one claim of coins or gems per calendar day.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace skid::Pardey {

/// Pictures a tile or the pop-up shows besides the per-day ones.
enum class RewardIcon { Surprize, Gems, Credits };

/// One of the four side tiles (the other days of the cycle).
struct SurprizeItem {
    std::string dayText;
    int picture = 0;  // index into the five day pictures
};

/// Today's tile with its claim button.
struct TodaySurprizeItem {
    std::string dayText;
    int picture = 0;        // index into the today candidates; 0 shows `todayIcon()`
    bool claimShown = false;
    int prize = 0;
};

/// Scene data of the calendar.
struct RewardTable {
    std::vector<int> randomRewardQuantList;      // credit amounts to draw from
    std::vector<int> randomRewardQuantListGems;  // gem amounts to draw from
    int randomTodaySpriteCount = 1;              // candidate pictures of today's tile
    bool deletePrefs = false;                    // debug: wipe the whole settings store at creation
};

class SurprizeRewardManager {
public:
    static constexpr int kDays = 5;

    /// Runs the daily check and opens the pop-up, once per process; later ones stay closed.
    explicit SurprizeRewardManager(RewardTable table);

    /// "Today", "Tomorrow" or "Day N" for `val` days ahead.
    static std::string GetDayString(int val);

    /// Pays today's reward and saves at once; false (and nothing paid) when no claim is open.
    bool ClaimReward();
    /// The claim button: hides itself, then claims.
    void OnClickClaim();
    void ShowPopup() { dialogShown_ = true; }
    /// Debug action: wipes the whole settings store and logs "Deleted".
    static void DeletePrefs();

    bool dialogShown() const { return dialogShown_; }
    /// Today's position in the cycle, 0-4 (shown as day + 1).
    int day() const { return day_; }
    bool claimOpen() const { return claimOpen_; }
    bool isGems() const { return isGems_; }
    int currentReward() const { return currentReward_; }
    /// Status line: waiting or missed; empty while a claim is open.
    const std::string& msgText() const { return msgText_; }
    /// Congratulation line, set while a claim is open or after it.
    const std::string& msgTextDialog() const { return msgTextDialog_; }
    RewardIcon rewardIcon() const { return isGems_ ? RewardIcon::Gems : RewardIcon::Credits; }
    /// The picture that replaces today's candidate 0.
    RewardIcon todayIcon() const { return todayIcon_; }
    const std::array<SurprizeItem, 4>& dayTiles() const { return dayTiles_; }
    const TodaySurprizeItem& todayItem() const { return todayItem_; }

private:
    void dailyCheck();
    void chooseKind();
    void layOutDayTiles();
    int drawAmount() const;
    int drawTodayPicture() const;

    RewardTable table_;
    bool dialogShown_ = false;
    int day_ = 0;
    bool claimOpen_ = false;
    bool isGems_ = false;
    int currentReward_ = 0;
    RewardIcon todayIcon_ = RewardIcon::Surprize;
    std::string msgText_;
    std::string msgTextDialog_;
    std::array<SurprizeItem, 4> dayTiles_;
    TodaySurprizeItem todayItem_;
};

}  // namespace skid::Pardey
