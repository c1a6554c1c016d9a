// A notice over a screen that stays up beneath it: while the notice is shown, the screen's
// buttons, and the keys that click them, wait.
#pragma once

#include "platform/object.h"

namespace skid {

class CanvasGroup;

class NoticeHold : public Behaviour {
public:
    Handle<CanvasGroup> behind;

    void onEnable() override { hold(true); }
    void onDisable() override { hold(false); }

private:
    void hold(bool held);
};

}  // namespace skid
