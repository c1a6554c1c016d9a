// What the vehicle package's automatic reset needs of a rival's computer driver.
#pragma once

#include "platform/object.h"

namespace skid {

class AiDriver : public Behaviour {
public:
    /// Puts the car back on its route.
    virtual void Respawn() = 0;
};

}  // namespace skid
