// The user-interface model: canvases of rect transforms holding labels, images, buttons,
// toggles, sliders and input fields, and the event system that hands them the pointer. Layout
// and hit-testing work headless; the windowed backend draws every canvas after the cameras.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"

namespace skid {

/// An axis-aligned rectangle, y up (origin bottom left, like the pointer).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included; an empty or negative rectangle contains nothing.
    bool contains(Vec2 p) const;
    constexpr bool operator==(const Rect&) const = default;
};

/// The root of a UI tree: its object fills the screen, and its rect transforms are laid out in
/// reference units that scale with the screen size. A canvas below another is its own root.
class Canvas : public Behaviour {
public:
    /// The screen the layout is designed for, in reference units; 1280x720.
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales with the screen width, 1 with its height, between blends the two; 0.5.
    float matchWidthOrHeight = 0.5f;
    /// Higher orders draw later, on top, and take the pointer first.
    int sortingOrder = 0;

    /// Screen pixels per reference unit on a screen of `screenPx`.
    float scaleFactorFor(Vec2 screenPx) const;
    float scaleFactor() const { return scaleFactorFor(screenSize()); }
    /// The canvas size in reference units: the screen divided by the scale factor.
    Vec2 sizeFor(Vec2 screenPx) const { return screenPx / scaleFactorFor(screenPx); }
    Vec2 size() const { return sizeFor(screenSize()); }
    /// The window's size in pixels, set by the app; 1280x720 headless.
    static Vec2 screenSize();

    void onEnable() override;
    void onDisable() override;
};

/// Places a UI object inside its parent's rectangle (or the canvas): anchors are fractions of
/// the parent, the pivot a fraction of this rectangle, positions and sizes in reference units.
/// Objects without one in between are skipped, so plain grouping objects can sit in the tree.
/// The Transform's local position adds to the anchored position and its local scale multiplies
/// the size (not the children's); its rotation does not turn UI.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition;
    /// Size beyond the distance between the anchors (the full size when they meet).
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Anchors and pivot at one point of the parent (e.g. {0, 1}: top left), then offset and size.
    RectTransform& place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    /// Fills the parent, less `inset` reference units on every side.
    RectTransform& stretch(float inset = 0.0f);

    /// This rectangle inside `parent`, both in the same units.
    Rect rectIn(const Rect& parent) const;
    /// In the canvas's reference units, origin at its bottom left.
    Rect canvasRect() const;
    /// In screen pixels, origin bottom left: what the pointer is tested against.
    Rect screenRect() const;
    /// The nearest canvas at or above this object; null when there is none.
    Canvas* canvas() const;
};

/// Something drawn on a canvas. Needs a RectTransform on its object to be drawn or hit.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    /// Hit-tested by the pointer; it then also blocks whatever lies below.
    bool raycastTarget = true;

    /// The colour a control's state lays over `color` when drawn (normal, pressed, disabled).
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color tint) { stateTint_ = tint; }

    /// A graphic always has a rect transform: one is added, centred on the object, when its
    /// builder gave it none (labels made from templates, say).
    void awake() override;

protected:
    /// The size an added rect transform gets, in reference units.
    virtual Vec2 defaultSize() const { return {100.0f, 100.0f}; }

private:
    Color stateTint_ = Color::white();
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A text label. With `richText`, <b>...</b> and <color=#rrggbb[aa] or name>...</color> style
/// parts of it; a tag that is unknown, malformed or left open shows as written.
class Text : public Graphic {
public:
    /// Labels let the pointer through to what lies below (a button, or the game for a swipe);
    /// set raycastTarget for one that should catch it.
    Text() { raycastTarget = false; }

    std::string text;
    /// Line height in reference units; 24.
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    /// Breaks lines at spaces to fit the rectangle's width.
    bool wrap = true;

    /// A label placed by its position alone (no rect transform) is centred on that spot.
    void awake() override;

protected:
    /// A wide line of the font size, for a label centred on its spot.
    Vec2 defaultSize() const override { return {720.0f, fontSize * 1.6f}; }
};

/// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture with a tint; a filled image shows only `fillAmount` of itself.
class UiImage : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

/// Fades and gates a whole panel of widgets at once (while enabled).
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;  // 0..1, multiplies the panel's colours
    /// Off: controls inside ignore the pointer (they still block it).
    bool interactable = true;
    /// Off: graphics inside are not hit, so the pointer passes through.
    bool blocksRaycasts = true;
};

/// Where the pointer is, in screen pixels (origin bottom left).
struct PointerEvent {
    Vec2 position;
    /// Moved since the last frame.
    Vec2 delta;
    /// Where the press began.
    Vec2 pressPosition;
};

/// Mixed into a component to hear the pointer. The event system hit-tests the topmost graphic
/// and talks to the nearest object at or above it that has enabled handlers.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    /// Sent to what was pressed, wherever the pointer is released.
    virtual void onPointerUp(const PointerEvent&) {}
    /// Released over what was pressed.
    virtual void onPointerClick(const PointerEvent&) {}
    /// Each frame the held pointer moves after a press here.
    virtual void onDrag(const PointerEvent&) {}
};

/// Tints for a control's states, laid over its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color::fromBytes(200, 200, 200);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);
};

/// What buttons, toggles, sliders and input fields share: an interactable flag, the state tint
/// on their target graphic, and the focus the event system gives on a press.
class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    /// Image tinted by the state; usually on the same object.
    Handle<UiImage> targetGraphic;
    ColorBlock colors;

    /// Interactable, active and enabled, and no enclosing canvas group forbids it.
    bool isInteractable() const;
    /// Held down by the pointer right now.
    bool pressed() const { return pressed_; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void lateUpdate() override;
    void onDisable() override;
    /// Focus given and taken by the event system.
    virtual void onSelect() {}
    virtual void onDeselect() {}

private:
    bool pressed_ = false;
};

/// A clickable control; listeners run in the order they were added.
class Button : public Selectable {
public:
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    /// What a pointer click does: runs the listeners when interactable.
    void click();
    void onPointerClick(const PointerEvent&) override { click(); }

private:
    std::vector<std::function<void()>> listeners_;
};

/// Clicks buttons from the keyboard or a pad: while its object is active, a press of `key` or of
/// the virtual button `virtualButton` clicks the first of `buttons` that is shown and
/// interactable. Menus put one per key on each screen, so that a screen answers its keys only
/// while it is up.
class KeyShortcut : public Behaviour {
public:
    Key key = Key::Return;
    /// A pad button's name (see Input::getButton); empty for none.
    std::string virtualButton;
    std::vector<Handle<Button>> buttons;

    void onEnable() override;
    void update() override;

private:
    // The press that brought this screen up is not also taken by it.
    long long enabledFrame_ = -1;
};

/// Keyboard and pad focus over a screen's buttons. While its object is up and it is the most
/// recently shown navigator (screens over screens hand the keys to the top one), the arrows (and
/// the pad's d-pad) move a frame to the nearest shown button in that direction, Return (pad A)
/// clicks the framed button and Escape or the virtual button `backButton` (pad B) clicks `back`.
/// In a frame in which a navigator took a key or one came or went, no other takes one.
class FocusNavigator : public Behaviour {
public:
    Handle<Button> back;   ///< none: the back key is left to others
    Handle<Button> first;  ///< framed when the screen comes up; none: the top left button
    std::string backButton = "Back";
    Color frameColor = Color::fromBytes(255, 220, 60);
    float frameWidth = 4.0f;  ///< reference units, laid outside the button's edges

    Button* focused() const { return focused_.get(); }
    /// Frames `button` (one of this screen's); null takes the frame away.
    void focus(Button* button);
    /// The shown, interactable buttons under this object, top row first, left to right.
    std::vector<Button*> candidates() const;
    /// A navigator took a key, or one was shown or hidden, in this frame.
    static bool keysTakenThisFrame();

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool onTop() const;
    void move(Vec2 direction);
    void showFrame(bool shown);
    Handle<Button> focused_;
    Handle<GameObject> frame_;
    bool framePending_ = false;
};

/// An on/off switch flipped by a click; `graphic` (the check mark) is shown while on.
class Toggle : public Selectable {
public:
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Tells the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void addListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

    void start() override { showState(); }
    void onPointerClick(const PointerEvent&) override;

private:
    void showState();
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

/// A value between minValue and maxValue, set by pressing or dragging along its fill area
/// (the fill rect's parent, else the slider itself).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    /// Stretched from the start of the area to the value; the handle is anchored at the value.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamped (and rounded for whole numbers); tells the listeners when it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    /// Where the value lies between the ends, 0..1.
    float normalizedValue() const;
    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    void start() override { assign(value_); }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

private:
    void setFromPointer(Vec2 position);
    void showValue();
    bool assign(float value);
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

/// A one-line text box: a click focuses it, typed text goes in, Return or a click elsewhere
/// ends the edit and tells the end-edit listeners. Shows its text (with a caret while focused)
/// in `textComponent`, and `placeholder` while empty.
class InputField : public Selectable {
public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    /// Most characters (code points) kept; 0 for no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    /// Cut to the character limit.
    void setText(std::string text);
    bool isFocused() const { return focused_; }
    void addEndEditListener(std::function<void(const std::string&)> listener) { endEdit_.push_back(std::move(listener)); }

    /// Typed UTF-8 text from the event system; "\b" erases the last character.
    void type(std::string_view typed);
    /// Drops the focus and tells the end-edit listeners.
    void endEdit();

    void onSelect() override { focused_ = true; }
    void onDeselect() override { endEdit(); }
    void lateUpdate() override;

private:
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> endEdit_;
};

/// The pointer's view of the UI this frame, worked out before the behaviours update.
class EventSystem {
public:
    /// The pointer is over a graphic that takes it; game code checks this before starting a
    /// swipe or a camera drag, so a press on a button does not also steer.
    static bool isPointerOverUi();
    /// The control with the focus (the input field being typed into), or null.
    static Selectable* currentSelected();
    /// Moves the focus, as a press on `selectable` would; null clears it.
    static void setSelected(Selectable* selectable);
};

}  // namespace skid
