// What crashes tell the drift scorer that sits on the scene object "Drifting".
#pragma once

#include "platform/object.h"

namespace skid {

class DriftEvents : public Behaviour {
public:
    /// A hard knock: the drift being built up is lost.
    virtual void failDrift() = 0;
};

}  // namespace skid
