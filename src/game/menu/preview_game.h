// The intro preview of the first start: skipping it (or choosing a driver, which skips it too)
// leads into the stunt tutorial, or straight into the game once the tutorial is done.
#pragma once

#include "platform/object.h"

namespace skid {

class PreviewGame : public Behaviour {
public:
    /// The resource the skip creates when the tutorial has not been done.
    static constexpr const char* kTutorialResource = "Tutorial";

    /// The intro preview, hidden by the skip; the game tree it hands over to.
    Handle<GameObject> preview, game;
    /// Preview objects destroyed by the skip.
    Handle<GameObject> firstPreview, nextPreview;
    /// The tutorial the skip created.
    Handle<GameObject> tutorial;

    void Skip();
    void selectMan();
    void selectGirl();

private:
    bool skipped_ = false;
};

}  // namespace skid
