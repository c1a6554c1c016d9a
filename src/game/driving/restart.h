// A plain reload button: the current map starts over.
#pragma once

#include "platform/object.h"

namespace skid {

class restart : public Behaviour {
public:
    void RestartLevel();
};

}  // namespace skid
