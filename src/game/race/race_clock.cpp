#include "game/race/race_clock.h"

#include <cmath>
#include <cstdio>

namespace skid::raceclock {

namespace {
std::string twoFields(long long minutes, long long seconds, const char* tail) {
    char out[48];
    std::snprintf(out, sizeof out, "%02lld:%02lld%s", minutes, seconds, tail);
    return out;
}
}  // namespace

std::string wholeSeconds(float seconds) {
    const double t = seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
    const double minutes = std::floor(t / 60.0);
    return twoFields(static_cast<long long>(minutes), static_cast<long long>(std::floor(t - 60.0 * minutes)), "");
}

std::string tenths(float seconds) {
    const double t = seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
    const double minutes = std::floor(t / 60.0);
    // nearbyint rounds ties to even under the default rounding mode.
    const auto hundredths = static_cast<long long>(std::nearbyint((t - 60.0 * minutes) * 100.0));
    const long long total = static_cast<long long>(minutes) * 600 + (hundredths + 5) / 10;
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
    const std::string tail = std::string(".").append(std::to_string(total % 10));
    return twoFields(total / 600, total % 600 / 10, tail.c_str());
}

}  // namespace skid::raceclock
