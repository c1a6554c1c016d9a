// The daily-reward screen's own coin counter; the game's wallet does not use it.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

namespace skid::Pardey {

class PlayerData : public Behaviour {
public:
    Handle<Text> coinText;

    void awake() override;
    int Coins() const { return coins_; }
    /// Keeps max(0, value), shows it and saves it at once.
    void setCoins(int value);

private:
    int coins_ = 0;  // loaded from the store at awake
};

}  // namespace skid::Pardey
