// Deterministic random numbers (xoshiro128+-style generator seeded by splitmix64), identical on
// every platform and standard library.
#pragma once

#include <cstdint>

namespace skid {

class RandomSource {
public:
    explicit RandomSource(unsigned long long seed = 1) { setSeed(seed); }
    void setSeed(unsigned long long seed);
    std::uint32_t nextU32();
    /// Uniform in [0, 1] with both ends reachable.
    float value();

private:
    std::uint32_t s_[4] = {};
};

}  // namespace skid
