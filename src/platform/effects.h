// Image effects on a camera. Plain data that works headless; the windowed renderer applies it.
#pragma once

#include "platform/object.h"

namespace skid {

/// Colour correction of the whole picture a camera on the same object draws (not the UI over
/// it). Applied only while enabled.
class ColorCorrectionEffect : public Behaviour {
public:
    /// 0 is black and white, 1 unchanged, above 1 more vivid.
    float saturation = 1.0f;
    /// Multiplies every colour after the saturation; white leaves them as they are.
    Color tint = Color::white();
};

}  // namespace skid
