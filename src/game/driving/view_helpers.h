// Small display helpers of the map scenes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace skid {

/// Holds its object at fixed world Euler angles (a marker that must not tilt with its parent).
class AlwaysDown : public Behaviour {
public:
    Vec3 angle;  // world Euler degrees
    void update() override { transform().setEulerAngles(angle); }
};

/// Mirrors one label into another every frame.
class CopyText : public Behaviour {
public:
    Handle<Text> Copy;
    Handle<Text> cur;
    void update() override;
};

/// Shows `thistext` only while `target` has something to say.
class checkTextEmpty : public Behaviour {
public:
    Handle<Text> target;
    Handle<Behaviour> thistext;
    void update() override;
};

/// Its button toggles a panel between full opacity and `alphao`.
class onOffPresso : public Behaviour {
public:
    Handle<Button> button;
    Handle<CanvasGroup> group;
    float alphao = 0.3f;
    void start() override;
    void toggle();
};

/// Hides a terrain object while the player's car is inside its trigger.
class FixTerrain : public Behaviour {
public:
    Handle<GameObject> terrain;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace skid
