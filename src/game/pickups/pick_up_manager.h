// Short messages that say what was picked up ("Pick Up Coin").
#pragma once

#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

class PickUpManager : public Behaviour {
public:
    // --- scene values ---
    /// Placement, parent, scale and font size of the messages.
    Handle<Text> textPick;
    /// Template the messages are built from; it decides how long one stays.
    std::string textPickTemplate = "PickupMessage";

    /// 0 ammo, 1 health, 2 coin; empty for any other id.
    static std::string_view pickMessage(int id);
    /// Shows the message of `id` as a copy of `textPick`; nothing for an unknown id. While the
    /// same message still shows, it starts over instead of a second copy stacking on it.
    void showPick(int id);

private:
    Handle<GameObject> shown_;  // the last message's copy, until it removes itself
    std::string_view shownMessage_;
};

}  // namespace skid
