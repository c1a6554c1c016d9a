// Tweens: a value or a position animated over time along an ease curve, with update and
// completion callbacks. Menus slide their cards and panels with them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class RectTransform;

/// Shape of a tween's progress: maps linear time 0..1 to eased progress (0 at 0, 1 at 1).
enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
};

/// Eased progress of `ease` at time fraction `t`, clamped to 0..1 first.
float easeValue(Ease ease, float t);

/// How long a tween runs and on which clock.
struct TweenTiming {
    /// Seconds from start to end; 0 or less ends it on the next frame.
    float seconds = 0.5f;
    Ease ease = Ease::EaseOutCubic;
    /// Runs on unscaled frame time, so it keeps moving while the game is paused (menus).
    bool unscaled = true;
};

/// Identifies a running tween; 0 is never used.
using TweenId = std::uint64_t;

/// Runs the tweens started on it, one step each frame. A tween whose target or owner is
/// destroyed stops without calling anything; so do those of a destroyed or disabled Tweener
/// (disabled ones resume when enabled again).
class Tweener : public Behaviour {
public:
    using Step = std::function<void(float)>;
    using Done = std::function<void()>;

    /// Tweens a number from `from` to `to`, handing every step to `onUpdate` (the last step is
    /// exactly `to`), then calls `onComplete` once. Both run only while `owner` lives.
    TweenId value(Handle<Object> owner, float from, float to, TweenTiming timing, Step onUpdate,
                  Done onComplete = {});
    /// Moves `target`'s local position from where it is now to `localEnd`.
    TweenId moveTo(Handle<Transform> target, Vec3 localEnd, TweenTiming timing, Done onComplete = {});
    /// Moves a UI rectangle's anchored position from where it is now to `end`.
    TweenId moveTo(Handle<RectTransform> target, Vec2 end, TweenTiming timing, Done onComplete = {});

    /// Stops a tween where it is, without its completion; unknown or finished ids are ignored.
    void cancel(TweenId id);
    void cancelAll();
    bool running(TweenId id) const;
    int runningCount() const;

    void update() override;

private:
    struct Tween {
        TweenId id;
        TweenTiming timing;
        double elapsed = 0.0;
        std::function<bool()> alive;
        Step apply;  // eased progress 0..1
        Done onComplete;
        bool finished = false;
    };
    TweenId start(TweenTiming timing, std::function<bool()> alive, Step apply, Done onComplete);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace skid
