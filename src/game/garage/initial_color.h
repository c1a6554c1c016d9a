// A garage object seen only while car 0 is the selected car or no car has been selected yet.
#pragma once

#include "platform/object.h"

namespace skid {

class InitialColor : public Behaviour {
public:
    void awake() override;
};

}  // namespace skid
