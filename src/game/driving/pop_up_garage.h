// A garage pop-up offered during play (a new car within reach, or coins for something new).
#pragma once

#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui.h"

namespace skid {

class pauseMenu;

class popUpGarage : public Behaviour {
public:
    /// Game seconds before the pop-up is fully visible.
    static constexpr float kShowAfterSeconds = 1.5f;

    /// Faded in after kShowAfterSeconds; the template starts it see-through.
    Handle<CanvasGroup> group;
    Handle<pauseMenu> pause;

    /// To the garage.
    void yes();
    /// Not now: the pop-up goes and play goes on.
    void no();

    void start() override;

private:
    Sequence showLater();
};

}  // namespace skid
