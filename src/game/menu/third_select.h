// The choice of the walking character, offered as the player comes into the garage.
#pragma once

#include "platform/object.h"

namespace skid {

class thirdSelect : public Behaviour {
public:
    /// The panel the choice covers, and the choice panel.
    Handle<GameObject> menuUI, selectUI;
    /// The third-person set-up shown once a figure is chosen, and the view it replaces.
    Handle<GameObject> third, cam;

    /// Offers the choice at once when the player came to the garage from a map.
    void start() override;
    /// Puts the choice panel up.
    void go();
    void man();
    void girl();

private:
    void choose(bool isMan);
};

}  // namespace skid
