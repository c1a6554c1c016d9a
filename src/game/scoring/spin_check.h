// The counters on the rotation rigs: they turn the order in which the rig's probe enters the
// zones "1" to "4" and "CHECK" into full turns one way or the other and report them to `tricks`.
#pragma once

#include <string_view>

#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

class tricks;

/// Zones 1, 2, 3, 4 then "CHECK" make a positive turn, 4, 3, 2, 1 then "CHECK" a negative one;
/// going back through a zone undoes a step.
class SpinCounter : public Behaviour {
public:
    /// Signed steps of the turn under way; 0 between turns.
    int flipValue = 0;
    /// The last zone number passed while turning the negative way.
    int prevVal = 0;
    /// Told of every completed turn.
    Handle<tricks> trick;

    void onTriggerEnter(Collider& zone) override;
    /// One zone entry, by the zone's object name ("1" to "4" or "CHECK").
    void passZone(std::string_view zoneName);

protected:
    virtual void positiveTurn(tricks& scorer) = 0;
    virtual void negativeTurn(tricks& scorer) = 0;

private:
    void report(bool positive);
};

/// On the pitch rig: a positive turn is a back flip, a negative one a forward flip.
class ForwardSpinCheck final : public SpinCounter {
protected:
    void positiveTurn(tricks& scorer) override;
    void negativeTurn(tricks& scorer) override;
};

/// On the roll rig: a positive turn is a left barrel roll, a negative one a right barrel roll.
class sideSpinCheck final : public SpinCounter {
protected:
    void positiveTurn(tricks& scorer) override;
    void negativeTurn(tricks& scorer) override;
};

}  // namespace skid
