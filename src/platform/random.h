// The seedable random source of the running world.
#pragma once

#include "platform/math.h"

namespace skid {

class Random {
public:
    static void setSeed(unsigned long long seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included.
    static float range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    static int range(int min, int max);
    /// Uniform point inside the unit sphere.
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
};

}  // namespace skid
