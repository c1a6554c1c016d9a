// A rate button: remembers that the player went to rate the game and opens its store page.
#pragma once

#include "platform/object.h"

namespace skid {

class RateBTN : public Behaviour {
public:
    void rate();
};

}  // namespace skid
