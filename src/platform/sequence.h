// Timed sequences: a behaviour's steps that wait seconds or frames and then go on.
//
//   Sequence fadeOut() {
//       co_await waitSeconds(1.5f);
//       co_await waitFrames(1);
//       ...
//   }
//   startSequence(fadeOut());
//
// Write sequences as member functions (or free functions taking what they need by value):
// a coroutine lambda's captures die with the lambda object.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace skid {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Frames, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    long long resumeFrame = 0;  // frame count at which a frame wait ends
    double until = 0.0;  // game or real time at which to resume
    std::function<bool()> predicate;
};

/// Waits `seconds` of scaled game time (stops while the time scale is 0).
struct WaitSeconds { float seconds; };
/// Waits `seconds` of unscaled time.
struct WaitSecondsRealtime { float seconds; };
/// Waits `count` frames; 1 resumes in the next frame.
struct WaitFrames { int count; };
/// Resumes in the first frame in which the predicate holds.
struct WaitUntil { std::function<bool()> predicate; };

inline WaitSeconds waitSeconds(float s) { return {s}; }
inline WaitSecondsRealtime waitSecondsRealtime(float s) { return {s}; }
inline WaitFrames waitFrames(int n = 1) { return {n}; }
inline WaitUntil waitUntil(std::function<bool()> p) { return {std::move(p)}; }

/// The coroutine type of a sequence. Move-only; owning it owns the coroutine frame.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitUntil w);
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Resumes it when its wait is over (clocks from `Time`). Returns false once it has finished.
    bool tick();
    /// Runs up to the first wait.
    void begin();

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace skid
