// Classic 2D gradient (Perlin) noise, deterministic (see platform/math.h for the contract).
#include "platform/math.h"

#include <cmath>
#include <cstdint>

namespace skid::mathf {

namespace {

// Ken Perlin's reference permutation of 0..255 ("Improving Noise", 2002), fixed so that every
// machine and every run sees the same noise.
constexpr std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180,
};

int perm(int i) { return kPermutation[i & 255]; }

// Quintic fade 6t^5 - 15t^4 + 10t^3: first and second derivatives vanish at the lattice.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset (x, y) with one of eight gradients picked by the hash.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

// Lattice cell index of `f` (an integral float) modulo 256, without any float-to-int overflow.
int latticeIndex(float f) {
    const float wrapped = std::fmod(f, 256.0f);  // exact, in (-256, 256)
    return static_cast<int>(wrapped) & 255;      // two's complement & maps negatives correctly
}

}  // namespace

float perlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = latticeIndex(fx);
    const int yi = latticeIndex(fy);
    const float dx = x - fx;  // in [0, 1)
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);

    const int aa = perm(perm(xi) + yi);
    const int ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi);
    const int bb = perm(perm(xi + 1) + yi + 1);

    const float x0 = lerpUnclamped(grad(aa, dx, dy), grad(ba, dx - 1.0f, dy), u);
    const float x1 = lerpUnclamped(grad(ab, dx, dy - 1.0f), grad(bb, dx - 1.0f, dy - 1.0f), u);
    const float n = lerpUnclamped(x0, x1, v);  // about -1..1, 0 on the lattice
    return clamp01(0.5f + 0.5f * n);
}

}  // namespace skid::mathf
