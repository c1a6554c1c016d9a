// A development tool: writes the main texture of every child's mesh renderer to a PNG file.
#pragma once

#include "platform/object.h"

namespace skid {

/// At creation, for each child with a textured mesh renderer: "SAVED COMBINED TEXTURES/" +
/// the child's name + ".png" in the data folder.
class SaveCombinedTextures : public Behaviour {
public:
    void awake() override;
};

}  // namespace skid
