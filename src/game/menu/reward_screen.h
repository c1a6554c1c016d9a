// The reward window's view of the daily reward calendar: five day tiles, the messages and the
// claim button.
#pragma once

#include <array>
#include <memory>

#include "game/rewards/surprize_reward_manager.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class Button;
class Text;
class UiImage;

class RewardScreen : public Behaviour {
public:
    /// One tile per day of the cycle, day 1 to 5.
    struct Tile {
        Handle<Text> day, amount;
        Handle<UiImage> back, icon;
    };
    Pardey::RewardTable table;
    std::array<Tile, Pardey::SurprizeRewardManager::kDays> tiles;
    Handle<Text> message, dialogMessage;
    Handle<Button> claim;
    Color todayBack, otherBack;
    Color gemsIcon, creditsIcon, surprizeIcon;

    /// Runs the daily check (once per process) and lays the tiles out.
    void awake() override;
    /// The claim button: pays today's reward and shows the waiting line.
    void Claim();
    const Pardey::SurprizeRewardManager* calendar() const { return calendar_.get(); }

private:
    void refresh();
    Color iconColour(Pardey::RewardIcon icon) const;
    std::unique_ptr<Pardey::SurprizeRewardManager> calendar_;
};

}  // namespace skid
