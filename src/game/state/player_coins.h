// A coin or gem read-out: the stored wallet, or the running total of the drift scorer in a map.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

/// A scorer whose coins of the current run a read-out can show.
class CoinTally : public Behaviour {
public:
    virtual int runningCoins() const = 0;
};

class PlayerCoins : public Behaviour {
public:
    Handle<Text> text;
    Handle<CoinTally> drift;  // the drift scorer, read when `inGame`
    bool inGame = false;
    bool isGems = false;

    void update() override;
};

}  // namespace skid
