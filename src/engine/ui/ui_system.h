// A world's UI: its canvases, the press in progress, the focus, and text typed for the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace skid {

class InputState;

class UiSystem {
public:
    /// Canvases sign in while enabled on an active object.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    /// Lowest sorting order first, ties in creation order: the order they draw in.
    std::vector<Canvas*> canvasesInDrawOrder() const;

    /// Text typed since the last frame (UTF-8; "\b" erases a character), for the focused field.
    void typeText(std::string_view utf8);
    /// One frame of pointer work: hit test, press, drag, release and click, then the typing.
    void process(const InputState& input);

    bool pointerOverUi() const { return pointerOverUi_; }
    Selectable* selected() const { return selected_.get(); }
    /// Moves the focus; a control that is not interactable cannot take it.
    void select(Selectable* selectable);

private:
    std::vector<Handle<Canvas>> canvases_;
    Handle<GameObject> pressed_;  // what the held pointer went down on
    Handle<Selectable> selected_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool pointerOverUi_ = false;
    std::string typed_;
};

}  // namespace skid
