// A car rammed by a mission car flies off: it loses its driver and wheels and is knocked
// forwards and sideways along the rammer's heading.
#pragma once

#include "platform/object.h"
#include "platform/physics.h"

namespace skid {

class DumpAway : public Behaviour {
public:
    /// The tag of the cars that knock others away.
    static constexpr const char* kRammerTag = "missionAI";
    /// The torque scene value is raised by this at creation.
    static constexpr float kTorqueBoost = 1.9f;

    Handle<Transform> colision;
    Handle<Rigidbody> rigid;
    float torque = 1.0f;
    float force = 1.0f;
    /// Which side the car is knocked to: -1 left, 1 right of the rammer.
    int side = 1;
    float waitGo = 0.0f, waitMax = 0.0f;
    bool isTrafficCar = false;

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace skid
