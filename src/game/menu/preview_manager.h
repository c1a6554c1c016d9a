// The sequencer of a preview scene: its clips "Preview 1" to "Preview N" one after another,
// then the game in its place.
#pragma once

#include "platform/animation.h"
#include "platform/object.h"

namespace skid {

class PreviewManager : public Behaviour {
public:
    Handle<Animation> anim;
    /// Number of clips, N.
    int countAnims = 0;
    /// The last clip started; 0 before the first.
    int curAnim = 0;
    /// Shown, and the preview hidden, once the last clip has played.
    Handle<GameObject> Game, preview;

    void update() override;
};

/// Switches on the preview's slow-motion pulse (TimePREVIEW) on `cam` at its first frame.
class GamePreview : public Behaviour {
public:
    Handle<GameObject> cam;

    void start() override;
};

}  // namespace skid
