// The menu's high-score label.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

/// Writes the stored "highscore" into `text` at creation; a missing or zero score leaves the
/// label as the scene set it.
class HighScoreMenu : public Behaviour {
public:
    Handle<Text> text;

    void awake() override;
};

}  // namespace skid
