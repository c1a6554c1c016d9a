// Time rewind: recorders keep the last seconds of their object's motion, and the manager's
// time scale says whether to record (1) or play back (negative, at that rate).
#pragma once

#include <cstddef>
#include <deque>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

/// The scene's rewind clock.
class TimeRewindManager : public Behaviour {
public:
    /// Seconds of motion every recorder keeps.
    static constexpr float kHistorySeconds = 10.0f;

    /// The manager of the running scene, or null.
    static TimeRewindManager* current();
    /// The current manager's time scale, 1 when there is none.
    static float currentTimeScale();

    float timeScale() const { return timeScale_; }
    /// 1 records, a negative value plays back at that rate (-0.5 is half speed), 0 holds.
    void setTimeScale(float scale) { timeScale_ = scale; }

    void awake() override;
    void onDestroy() override;

private:
    float timeScale_ = 1.0f;
};

/// Records its object's pose (its rigid body's motion) every physics step while the clock
/// records, and replays it backwards while the clock plays back. When play-back ends the body
/// carries on from where it stopped, at rest.
class RewindRecorder : public Behaviour {
public:
    struct Snapshot {
        Vec3 position;
        Quat rotation;
    };

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

    /// Recorded physics steps available to play back.
    std::size_t recordedSteps() const { return history_.size(); }
    bool rewinding() const { return rewinding_; }

private:
    void record();
    void playBack(float rate);
    void finishPlayBack();

    std::deque<Snapshot> history_;  // oldest first, at most `capacity_`
    std::size_t capacity_ = 0;
    float cursor_ = 0.0f;            // position in history_ while rewinding
    bool rewinding_ = false;
    bool wasKinematic_ = false;
};

}  // namespace skid
