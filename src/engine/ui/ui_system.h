// A world's UI: its canvases, the press in progress, the focus, and text typed for the focus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/ui_tree.h"
#include "platform/ui.h"

namespace skid {

class InputState;
class World;

class UiSystem {
public:
    explicit UiSystem(const World& world) : world_(world) {}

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

    /// The graphics of `canvas`, found again only after the world's components or hierarchy
    /// changed.
    const CanvasIndex& indexOf(const Canvas& canvas);

private:
    const World& world_;
    // Kept for the versions of the world they were found at.
    std::vector<std::pair<const Canvas*, std::unique_ptr<CanvasIndex>>> indexes_;
    std::uint64_t indexedComponents_ = 0;
    std::uint64_t indexedHierarchy_ = 0;
    std::vector<Handle<Canvas>> canvases_;
    Handle<GameObject> pressed_;  // what the held pointer went down on
    Handle<Selectable> selected_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool pointerOverUi_ = false;
    std::string typed_;
};

}  // namespace skid
