// A button target that loads a scene by its name.
#pragma once

#include <string>

#include "platform/object.h"

namespace skid {

class LevelLoader : public Behaviour {
public:
    void LoadLevel(const std::string& levelName);
};

}  // namespace skid
