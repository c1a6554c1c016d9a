// Small picture effects of the menus and the loading screen: a spinning picture, a blinking
// one, a pressed-button tint and the loading picture that changes from one load to the next.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace skid {

/// Turns a picture about its pivot.
class UIRotation : public Behaviour {
public:
    Handle<RectTransform> img;
    /// Degrees per second, anticlockwise for positive values.
    float speed = 90.0f;
    /// The angle now, degrees.
    float rot = 0.0f;

    void update() override;
};

/// Switches a picture on and off every `repiatMax` seconds.
class imageFlicker : public Behaviour {
public:
    /// On another object than this one, which keeps counting while the picture is off.
    Handle<GameObject> img;
    float repiatMax = 0.5f;
    /// Seconds to the next switch.
    float repiat = 0.0f;

    void update() override;
};

/// Tints a button's picture while the pointer holds it down.
class press : public Behaviour, public PointerHandler {
public:
    Handle<Graphic> im;
    Color pressColor = Color::fromBytes(200, 200, 200);
    Color unpressColor = Color::white();

    void presso();
    void unpresso();
    void onPointerDown(const PointerEvent&) override { presso(); }
    void onPointerUp(const PointerEvent&) override { unpresso(); }
    void onEnable() override { unpresso(); }
};

/// Shows one of the loading pictures, the next one on each loading screen.
class IconsChange : public Behaviour {
public:
    /// All hidden but the one shown.
    std::vector<Handle<GameObject>> img;

    void awake() override;
};

}  // namespace skid
