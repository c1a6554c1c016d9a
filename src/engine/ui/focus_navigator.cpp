/*
 * Lets the keyboard drive a screen's buttons: a frame of four bars marks the focused one, arrows
 * move it, Return clicks it, and Escape or the `backButton` input clicks `back`. Enabled
 * navigators sit on one shared stack and only the top one acts on keys. A second shared value, the
 * frame in which keys were last taken, keeps one press from being used by two of them. onEnable()
 * only asks for the bars; the next update() picks the button and shows them.
 */
#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace skid {

namespace {

// Shown navigators, the latest on top.
std::vector<Handle<FocusNavigator>>& shown() {
    static std::vector<Handle<FocusNavigator>> stack;
    return stack;
}

// take() writes this number and keysTakenThisFrame() compares it, so a claim lapses by itself once
// the frame count moves on.
long long& takenFrame() {
    static long long frame = -1;
    return frame;
}

void take() { takenFrame() = Time::frameCount(); }

// The zero fallback does not reach sorting or scoring, as candidates() drops buttons without a
// RectTransform.
Vec2 centre(Button& button) {
    auto* rect = button.getComponent<RectTransform>();
    return rect ? rect->canvasRect().center() : Vec2{};
}

RectTransform& bar(GameObject& frame, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                   Color color) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&frame.transform(), false);
    auto* rect = go->addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = {};
    rect->sizeDelta = size;
    auto* image = go->addComponent<UiImage>();
    image->color = color;
    // The hit test skips the bars, so the frame does not widen the area that can be pressed.
    image->raycastTarget = false;
    return *rect;
}

}  // namespace

bool FocusNavigator::keysTakenThisFrame() { return takenFrame() == Time::frameCount(); }

void FocusNavigator::onEnable() {
    auto& stack = shown();
    // Removing this navigator's old entry keeps it listed once, and enabling it again puts it back
    // on top.
    stack.erase(std::remove_if(stack.begin(), stack.end(), [this](const Handle<FocusNavigator>& n) { return !n || n.get() == this; }),
                stack.end());
    stack.emplace_back(this);
    // The key that opened this screen still reads as down in this frame; the claim stops it from
    // acting here too.
    take();
    // The screen's buttons come up after this object when a parent is shown: framed at update.
    framePending_ = true;
}

void FocusNavigator::onDisable() {
    auto& stack = shown();
    stack.erase(std::remove_if(stack.begin(), stack.end(), [this](const Handle<FocusNavigator>& n) { return !n || n.get() == this; }),
                stack.end());
    // The navigator now on top may update later in this same frame and would otherwise act on the
    // key that closed this one.
    take();
    showFrame(false);
}

bool FocusNavigator::onTop() const {
    auto& stack = shown();
    while (!stack.empty() && !stack.back()) stack.pop_back();
    return !stack.empty() && stack.back().get() == this;
}

std::vector<Button*> FocusNavigator::candidates() const {
    std::vector<Button*> buttons;
    for (Button* b : gameObject().getComponentsInChildren<Button>())
        if (b->isInteractable() && b->getComponent<RectTransform>()) buttons.push_back(b);
    std::stable_sort(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
        const Vec2 pa = centre(*a), pb = centre(*b);
        if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return buttons;
}

void FocusNavigator::focus(Button* button) {
    focused_ = button;
    if (!button) {
        showFrame(false);
        return;
    }
    // Built on first use, and again if the handle has gone empty; otherwise the same frame moves
    // from button to button.
    if (!frame_) {
        GameObject* frame = GameObject::create("FocusFrame");
        frame_ = frame;
        frame->addComponent<RectTransform>();
        const float w = frameWidth;
        // Each bar lies just outside its edge. With w = 4 on a 100 by 30 button, Top is 108 by 4,
        // from x = -4 to 104 and y = 30 to 34; the extra 2 * w covers the corners that Left and
        // Right leave open.
        bar(*frame, "Top", {0, 1}, {1, 1}, {0.5f, 0}, {2 * w, w}, frameColor);
        bar(*frame, "Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * w, w}, frameColor);
        bar(*frame, "Left", {0, 0}, {0, 1}, {1, 0.5f}, {w, 0}, frameColor);
        bar(*frame, "Right", {1, 0}, {1, 1}, {0, 0.5f}, {w, 0}, frameColor);
    }
    frame_->transform().setParent(&button->transform(), false);
    frame_->getComponent<RectTransform>()->stretch();
    // While disabled, the focus is only remembered; update() shows the frame after the next
    // enable.
    showFrame(isActiveAndEnabled());
}

void FocusNavigator::showFrame(bool shown) {
    if (frame_) frame_->setActive(shown);
}

void FocusNavigator::move(Vec2 direction) {
    const auto buttons = candidates();
    if (buttons.empty()) return;
    Button* from = focused_.get();
    if (!from || std::find(buttons.begin(), buttons.end(), from) == buttons.end()) {
        focus(buttons.front());
        return;
    }
    const Vec2 start = centre(*from);
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vec2 d = centre(*b) - start;
        // direction is a unit axis, so the dot product is the distance ahead and the cross product
        // the distance to the side: for Right, d = (60, 40) gives 60 and 40.
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Only what lies that way: within 45 degrees of the arrow.
        if (across > along) continue;
        // Straight ahead beats nearer but far off to the side.
        const float score = along + 2.0f * across;
        // That button scores 60 + 80 = 140 and loses to one straight ahead at (100, 0), which
        // scores 100. On a tie the earlier candidate stays.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) focus(best);
}

void FocusNavigator::update() {
    // `first` wins if it can be used, then the button focused before the screen was hidden, then
    // the first candidate.
    if (framePending_) {
        framePending_ = false;
        if (first && first->isInteractable()) {
            focus(first.get());
        } else if (!focused_ || !focused_->isInteractable()) {
            const auto buttons = candidates();
            focus(buttons.empty() ? nullptr : buttons.front());
        } else {
            showFrame(true);
        }
    }
    // Comes after the framing, so a screen shown in this frame is framed at once but reads no keys
    // yet.
    if (keysTakenThisFrame() || !onTop()) return;
    // The framed button went (a claim button hides itself): the frame moves on.
    if (!focused_ || !focused_->isInteractable()) {
        const auto buttons = candidates();
        focus(buttons.empty() ? nullptr : buttons.front());
    }
    if (Input::getKeyDown(Key::Up)) {
        move({0, 1});
    } else if (Input::getKeyDown(Key::Down)) {
        move({0, -1});
    } else if (Input::getKeyDown(Key::Left)) {
        move({-1, 0});
    } else if (Input::getKeyDown(Key::Right)) {
        move({1, 0});
    } else if (Input::getKeyDown(Key::Return)) {
        if (!focused_ || !focused_->isInteractable()) return;
        // Claimed before the click, because its listeners may show or hide other navigators within
        // this frame.
        take();
        focused_->click();
        return;
    } else if (Input::getKeyDown(Key::Escape) || (!backButton.empty() && Input::getButtonDown(backButton))) {
        if (!back || !back->isInteractable()) return;
        take();
        back->click();
        return;
    } else {
        return;
    }
    // An arrow claims the frame even when move() finds nothing that way.
    take();
}

}  // namespace skid
