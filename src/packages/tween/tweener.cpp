/*
 * Keeps a list of running tweens and steps them all once per update. The starting functions reduce
 * each kind of target to two closures, one telling whether the owner still lives and one applying
 * a progress, so the update loop knows nothing about what it moves. Cancelling and finishing only
 * set a flag; flagged entries are removed after the loop.
 */
#include <algorithm>
#include <utility>

#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace skid {

namespace {
// Frame steps summed in floats miss the duration by a rounding error; closer than this is done.
constexpr double kEndSlackSeconds = 1e-6;

template <class V>
V between(V from, V to, float progress) {
    // The last step lands on the end itself, not on a rounding of it.
    return progress >= 1.0f ? to : from + (to - from) * progress;
}
}  // namespace

float easeValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return 1.0f - u * u;
    // The halves mirror each other: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseOutCubic: return 1.0f - u * u * u;
    case Ease::EaseInOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    return t;
}

TweenId Tweener::start(TweenTiming timing, std::function<bool()> alive, Step apply, Done onComplete) {
    const TweenId id = nextId_++;
    tweens_.push_back(Tween{id, timing, 0.0, std::move(alive), std::move(apply), std::move(onComplete)});
    return id;
}

TweenId Tweener::value(Handle<Object> owner, float from, float to, TweenTiming timing, Step onUpdate,
                       Done onComplete) {
    // The update loop calls the step without testing it, so an empty onUpdate is caught inside the
    // wrapper.
    return start(
        timing, [owner] { return static_cast<bool>(owner); },
        [from, to, onUpdate = std::move(onUpdate)](float p) {
            if (onUpdate) onUpdate(between(from, to, p));
        },
        std::move(onComplete));
}

TweenId Tweener::moveTo(Handle<Transform> target, Vec3 localEnd, TweenTiming timing, Done onComplete) {
    // The start is read now, not at the first step. A dead target gets a harmless start value, and
    // the first update drops the tween without calling onComplete.
    const Vec3 from = target ? target->localPosition() : localEnd;
    return start(
        timing, [target] { return static_cast<bool>(target); },
        [target, from, localEnd](float p) { target->setLocalPosition(between(from, localEnd, p)); },
        std::move(onComplete));
}

TweenId Tweener::moveTo(Handle<RectTransform> target, Vec2 end, TweenTiming timing, Done onComplete) {
    const Vec2 from = target ? target->anchoredPosition : end;
    return start(
        timing, [target] { return static_cast<bool>(target); },
        [target, from, end](float p) { target->anchoredPosition = between(from, end, p); },
        std::move(onComplete));
}

void Tweener::cancel(TweenId id) {
    // Erasing here would shift the entries under a running update loop. A cancelled tween does not
    // call onComplete.
    for (Tween& t : tweens_)
        if (t.id == id) t.finished = true;
}

void Tweener::cancelAll() {
    for (Tween& t : tweens_) t.finished = true;
}

bool Tweener::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id && !t.finished; });
}

int Tweener::runningCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.finished; }));
}

void Tweener::update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Callbacks may start or cancel tweens: index, never hold a reference across a call. Tweens
    // started in a callback take their first step next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) continue;
        // Checked before the step, because the move closures dereference their target unchecked.
        if (!tweens_[i].alive()) {
            tweens_[i].finished = true;
            continue;
        }
        Tween& t = tweens_[i];
        t.elapsed += t.timing.unscaled ? unscaled : scaled;
        // A duration of zero is done on its first step, so the division below is not reached.
        const bool done = t.elapsed >= static_cast<double>(t.timing.seconds) - kEndSlackSeconds;
        const float linear = done ? 1.0f : static_cast<float>(t.elapsed / t.timing.seconds);
        // Run from a copy: a callback that starts a tween may reallocate the list, moving the
        // stored function and leaving t dangling.
        const Step apply = t.apply;
        apply(done ? 1.0f : easeValue(t.timing.ease, linear));
        if (!done || tweens_[i].finished) continue;  // cancelled by its own update
        // Flagged before the callback, so running() is already false for this tween inside
        // onComplete.
        tweens_[i].finished = true;
        const Done onComplete = std::move(tweens_[i].onComplete);
        // The last step may itself have destroyed the owner, hence the second check.
        if (onComplete && tweens_[i].alive()) onComplete();
    }
    // Removing only after the loop keeps its indices valid.
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

}  // namespace skid
