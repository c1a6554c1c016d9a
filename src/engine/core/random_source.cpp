/*
 * Turns 32-bit generator output into floats, integers and points for game code. The static
 * functions draw through source(), which picks the current world's generator, or one shared static
 * generator when there is no world. Every draw advances that generator's state, so results depend
 * on both the seed and the order of calls.
 */
#include "engine/core/random_source.h"

#include "engine/core/world.h"
#include "platform/random.h"

namespace skid {

namespace {
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::setSeed(unsigned long long seed) {
    std::uint64_t state = seed;
    // Two 64-bit outputs fill the four words. splitmix64 maps different states to different
    // values, so both cannot be zero; an all-zero state would make nextU32() return 0 forever.
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t v = splitmix64(state);
        s_[i] = static_cast<std::uint32_t>(v);
        s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t RandomSource::nextU32() {
    // xoshiro128**
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    // Must be taken before s_[1] is changed below.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float RandomSource::value() {
    // 24 bits over 2^24 - 1 so that 1.0 is reachable.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

namespace {
RandomSource& source() {
    static RandomSource fallback;
    World* w = World::current();
    return w ? w->random() : fallback;
}
}  // namespace

void Random::setSeed(unsigned long long seed) { source().setSeed(seed); }
float Random::value() { return source().value(); }
float Random::range(float min, float max) { return min + (max - min) * source().value(); }
int Random::range(int min, int max) {
    if (max <= min) return min;
    // Subtracted in 64 bits because max - min can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps the distribution uniform for spans that do not divide 2^32.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // With span 6 the limit is 4294967292, so the top four words are drawn again and each
    // remainder stays equally likely. The result can be min but not max.
    std::uint32_t r;
    do r = source().nextU32();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}
Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace skid
