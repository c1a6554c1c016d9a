// Small physics helpers of the map scenes.
#pragma once

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/sequence.h"

namespace skid {

/// A prop that waits as a trigger until it is knocked loose; when enabled with `goingToDestroy`
/// it settles back to where it stood after `DestorWait` seconds.
class AwakeFreeze : public Behaviour {
public:
    Handle<Collider> col;       // its collider; the one on the object when unset
    bool goingToDestroy = false;
    float DestorWait = 3.0f;    // seconds

    void awake() override;
    void onEnable() override;

private:
    Sequence settle();
    Vec3 position_;
    Vec3 eulerAngles_;
};

/// Pushes a body along a camera's view every physics step while `go` is set.
class controlTest : public Behaviour {
public:
    Handle<Rigidbody> rigid;
    Handle<GameObject> cam;
    float speed = 1000.0f;  // N
    bool go = false;

    void fixedUpdate() override;
};

}  // namespace skid
