// The collectible counter of the HUD: the item currency as a number that stays aligned as it
// gains digits.
#pragma once

#include <array>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class coinsCollected : public Behaviour {
public:
    Handle<Text> texto;
    /// Where the number sits with one, two, three and four or more digits.
    std::array<Handle<Transform>, 4> pos;

    /// Index into `pos` for a count: 0 up to 9, 1 above 9, 2 from 100, 3 from 1000.
    static int placement(int count);

    void update() override;
};

}  // namespace skid
