// Stepping a test world until something holds.
#pragma once

namespace skid::testing {

/// Calls `step` until `done` holds after it, at most `limit` times; the steps taken, or -1.
template <class Step, class Done>
int stepsUntil(Step step, Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        step();
        if (done()) return i;
    }
    return -1;
}

}  // namespace skid::testing
