// What a level card carries: the events of activating it, and the level it stands for.
#pragma once

#include <functional>
#include <vector>

#include "platform/object.h"

namespace skid {

/// A card of a swipe menu. Activating it raises its own OnClick and every other card's
/// OnOtherMenuClick; its collider takes the taps.
class MenuItem : public Behaviour {
public:
    std::vector<std::function<void()>> OnClick;
    std::vector<std::function<void()>> OnOtherMenuClick;

    void raiseClick() const { raise(OnClick); }
    void raiseOtherClick() const { raise(OnOtherMenuClick); }

private:
    static void raise(const std::vector<std::function<void()>>& events) {
        for (const auto& event : events)
            if (event) event();
    }
};

/// The level of a card, written when the level list is created.
class LevelID : public Behaviour {
public:
    int id = 0;   // the card's level number
    int id2 = 0;  // the map number of the level
};

}  // namespace skid
