// One camera of a backdrop fly-through: glides along its axes to a goal and, close to it,
// hands over to the next camera of the chain.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class MoveZ : public Behaviour {
public:
    /// Smoothing time of the glide, s.
    float speed = 1.0f;
    /// Where the chosen axes go; the others keep the camera's own coordinate.
    float goal = 0.0f;
    bool goalX = false, goalY = false, goalZ = false;
    /// Distance to the goal point at which the next camera takes over, m.
    float changeNext = 0.5f;
    Handle<GameObject> NextCam;
    /// Where the camera started, so that the chain can play again; zero until first enabled.
    Vec3 savedPos;
    /// Smoothing state of the glide.
    Vec3 hY;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    Vec3 goalPoint() const;
};

}  // namespace skid
