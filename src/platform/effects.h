// Image effects on a camera. Plain data that works headless; the windowed renderer applies it.
#pragma once

#include "platform/object.h"

namespace skid {

/// Colour correction of the whole picture: saturation 0 is black and white, 1 unchanged.
/// Applied only while enabled.
class ColorCorrectionEffect : public Behaviour {
public:
    float saturation = 1.0f;
};

}  // namespace skid
