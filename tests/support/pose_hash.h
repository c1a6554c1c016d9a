// A running FNV-1a hash of what a replay must reproduce bit for bit: poses and counters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math.h"

namespace skid::testing {

class PoseHash {
public:
    PoseHash& add(Vec3 v) { return floats({v.x, v.y, v.z}); }
    PoseHash& add(Quat q) { return floats({q.x, q.y, q.z, q.w}); }
    PoseHash& add(std::int64_t n) { return bytes(&n, sizeof n); }
    std::uint64_t value() const { return hash_; }

private:
    template <std::size_t N>
    PoseHash& floats(const float (&values)[N]) {
        return bytes(values, sizeof values);
    }
    PoseHash& bytes(const void* data, std::size_t size) {
        const auto* raw = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ raw[i]) * 1099511628211ull;
        return *this;
    }

    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace skid::testing
