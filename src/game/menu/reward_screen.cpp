/*
 * Copies the state of the reward calendar into the tiles, messages and claim button. `awake`
 * creates the calendar and draws it once, and `Claim` changes it and draws it again; nothing
 * refreshes in between. Only today's tile shows a drawn amount, as the other days show just their
 * kind of reward.
 */
#include "game/menu/reward_screen.h"

#include <string>

#include "platform/ui.h"

namespace skid {

namespace {
/// The kind each day of the cycle pays; days 1 and 5 draw theirs at the check.
Pardey::RewardIcon dayKind(int day) {
    // `day` is the tile index, counted from 0, so the five tiles read surprise, gems, credits,
    // gems, surprise.
    if (day == 1 || day == 3) return Pardey::RewardIcon::Gems;
    if (day == 2) return Pardey::RewardIcon::Credits;
    return Pardey::RewardIcon::Surprize;
}

const char* kindText(Pardey::RewardIcon icon) {
    switch (icon) {
        case Pardey::RewardIcon::Gems: return "GEMS";
        case Pardey::RewardIcon::Credits: return "CREDITS";
        default: return "SURPRISE";
    }
}
}  // namespace

void RewardScreen::awake() {
    // Must come before `refresh`, which uses the calendar without checking it.
    calendar_ = std::make_unique<Pardey::SurprizeRewardManager>(table);
    refresh();
}

void RewardScreen::Claim() {
    if (!calendar_) return;
    calendar_->OnClickClaim();
    refresh();
}

Color RewardScreen::iconColour(Pardey::RewardIcon icon) const {
    switch (icon) {
        case Pardey::RewardIcon::Gems: return gemsIcon;
        case Pardey::RewardIcon::Credits: return creditsIcon;
        default: return surprizeIcon;
    }
}

void RewardScreen::refresh() {
    const Pardey::SurprizeRewardManager& c = *calendar_;
    const int today = c.day();
    for (int d = 0; d < static_cast<int>(tiles.size()); ++d) {
        Tile& tile = tiles[static_cast<std::size_t>(d)];
        const bool isToday = d == today;
        // Today's values are the starting point; the other tiles replace them below.
        std::string dayText = c.todayItem().dayText;
        Pardey::RewardIcon kind = c.rewardIcon();
        std::string amount = std::to_string(c.currentReward()) + " " + kindText(kind);
        if (!isToday) {
            // A calendar entry belongs to the tile whose index equals its `picture`, whatever its
            // place in the list.
            for (const Pardey::SurprizeItem& other : c.dayTiles())
                if (other.picture == d) dayText = other.dayText;
            kind = dayKind(d);
            amount = kindText(kind);
        }
        if (tile.day) tile.day->text = dayText;
        if (tile.amount) tile.amount->text = amount;
        if (tile.back) tile.back->color = isToday ? todayBack : otherBack;
        // Today's icon has its own getter, so its colour need not follow the kind named in the
        // amount text.
        if (tile.icon) tile.icon->color = iconColour(isToday ? c.todayIcon() : kind);
    }
    if (message) message->text = c.msgText();
    if (dialogMessage) dialogMessage->text = c.msgTextDialog();
    // The whole button object is hidden, not just greyed out, while there is nothing to claim.
    if (claim) claim->gameObject().setActive(c.claimOpen());
}

}  // namespace skid
