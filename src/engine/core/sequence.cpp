/*
 * Lets coroutine sequences pause on time, frame counts or predicates. Each await_transform stores
 * a wait in the promise and suspends; tick() later tests that wait and resumes the coroutine once
 * it is met. begin() resumes without testing a wait.
 */
#include <cstdio>
#include <exception>

#include "platform/debug.h"
#include "platform/sequence.h"
#include "platform/time.h"

namespace skid {

void Sequence::promise_type::unhandled_exception() {
    // A throwing step ends only its own sequence; the frame loop goes on.
    try {
        // Rethrows the exception in flight so the handlers below can tell its type. Once this
        // function returns, the coroutine goes to its final suspend point.
        throw;
    } catch (const std::exception& e) {
        Debug::logError(std::string("sequence stopped by exception: ") + e.what());
    } catch (...) {
        Debug::logError("sequence stopped by exception");
    }
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = {SequenceWait::Kind::GameSeconds, 0, Time::time() + w.seconds, {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = {SequenceWait::Kind::RealSeconds, 0, Time::unscaledTime() + w.seconds, {}};
    return {};
}

// A count below 1 is raised to 1: set in frame 10, a wait of 0 frames still ends in frame 11.
std::suspend_always Sequence::promise_type::await_transform(WaitFrames w) {
    wait = {SequenceWait::Kind::Frames, Time::frameCount() + (w.count < 1 ? 1 : w.count), 0, {}};
    return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = {SequenceWait::Kind::Until, 0, 0, std::move(w.predicate)};
    return {};
}

void Sequence::begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Sequence::tick() {
    if (done()) return false;
    const SequenceWait& w = handle_.promise().wait;
    bool ready = true;
    switch (w.kind) {
        case SequenceWait::Kind::None: break;
        case SequenceWait::Kind::Frames: ready = Time::frameCount() >= w.resumeFrame; break;
        case SequenceWait::Kind::GameSeconds: ready = Time::time() >= w.until; break;
        case SequenceWait::Kind::RealSeconds: ready = Time::unscaledTime() >= w.until; break;
        // An empty predicate counts as met, so it cannot hold the sequence for good.
        case SequenceWait::Kind::Until: ready = !w.predicate || w.predicate(); break;
    }
    if (ready) handle_.resume();
    return !handle_.done();
}

}  // namespace skid
