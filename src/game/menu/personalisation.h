// The advert-personalisation screen of a first start: shown at every start of the menu until the
// player continues once with the toggle on.
#pragma once

#include "platform/object.h"

namespace skid {

class Toggle;

class Personalisation : public Behaviour {
public:
    Handle<GameObject> thisScreen, nextScreen;
    Handle<Toggle> toggle;
    Handle<GameObject> btnOk, toggleTxtOk, btnNo, toggleTxtNo;

    void awake() override;
    void update() override;
    /// Flips the shown state of the toggle's own object.
    void manage();
    void continueClick();

private:
    void pass();
};

}  // namespace skid
