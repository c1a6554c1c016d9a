// The on-foot figure's limbs: legs and arms swing with the speed it walks at, the body bobs a
// little with each step, and standing still it only breathes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// On the figure's root; the limbs are its children turned about their hip or shoulder.
class WalkCycle : public Behaviour {
public:
    Handle<Transform> leftLeg, rightLeg, leftArm, rightArm;
    Handle<Transform> body;            ///< torso and head, bobbing with the steps
    float strideM = 1.5f;              ///< ground covered by one whole cycle (two steps), m
    float fullSwingSpeed = 3.5f;       ///< at this speed and above the limbs swing fully, m/s
    float legSwingDegrees = 32.0f;
    float armSwingDegrees = 26.0f;
    float bobM = 0.04f;                ///< the body's rise at each step, m
    float easePerSecond = 8.0f;        ///< how fast the swing follows a change of speed, 1/s
    float breathDegrees = 2.0f;        ///< the arms' sway standing still
    float breathPerSecond = 1.6f;      ///< rad/s

    /// Current share of the full swing, 0 standing still .. 1 walking at full speed.
    float swing() const { return swing_; }
    void start() override;
    void lateUpdate() override;

private:
    Vec3 lastPosition_;
    Vec3 bodyRest_;
    float phase_ = 0.0f;
    float swing_ = 0.0f;
    float breath_ = 0.0f;
};

}  // namespace skid
