// The intro preview of the first start, on the free-ride world before the game: a car runs a
// jump, a flip and a drift, watched by a chain of gliding cameras with a slow-motion pulse; SKIP
// or the choice of driver leads into the stunt tutorial.
#pragma once

#include <string>

#include "content/world/tutorial_set.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid::content {

struct IntroPreviewValues {
    /// The run starts where the tutorial does, over a ramp like its own.
    TutorialSetValues tutorial;
    int carId = 3;
    /// Smoothing time of each camera's glide, s, and how close it comes before the next one takes over, m.
    float cameraGlideSeconds = 1.6f;
    float cameraHandOverM = 1.0f;
    /// Time scale change per second of the slow-motion pulse.
    float pulseSpeed = 2.0f;
    /// Seconds the "choose your driver" prompt blinks on and off, once the run is over.
    float promptBlinkSeconds = 0.6f;
    Color buttonColor = Color::fromBytes(40, 120, 220);
    Color skipColor = Color::fromBytes(60, 66, 80);
    Color pressedTint = Color::fromBytes(255, 210, 70);
};

/// The first start: the preview has not been skipped, the tutorial not done, and no preview was
/// left in this process.
bool introPreviewDue();

/// Builds the preview, handing over to the tutorial of the template "Tutorial" or to `gameRoot`,
/// which it leaves inactive; call last in the map's build, in place of the tutorial's choice.
void buildIntroPreview(GameObject& gameRoot, const IntroPreviewValues& values = {});

}  // namespace skid::content
