// The road waypoints of a map bucketed by ground cell, so that spawn checkers and the cars'
// blocking spheres find the waypoints near them without searching every route.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/race/waypoints.h"
#include "platform/math.h"
#include "platform/object.h"

namespace skid {

class WaypointGrid {
public:
    /// Edge of a cell, m: about a checker's size.
    static constexpr float kCellM = 32.0f;

    /// Files every waypoint of `routes` by where it stands across the ground.
    void build(const std::vector<Handle<Waypoints_Holder>>& routes);
    /// Calls `each` with every waypoint whose cell meets the square of half size `reach` round
    /// `centre` (across the ground); the caller tests the exact shape.
    template <class Each>
    void forEachNear(Vec3 centre, float reach, Each each) const {
        const int x0 = cell(centre.x - reach), x1 = cell(centre.x + reach);
        const int z0 = cell(centre.z - reach), z1 = cell(centre.z + reach);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                const auto it = cells_.find(key(x, z));
                if (it == cells_.end()) continue;
                for (const Handle<Waypoint>& w : it->second)
                    if (Waypoint* point = w.get()) each(*point);
            }
    }

private:
    static int cell(float metres);
    static std::int64_t key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    std::unordered_map<std::int64_t, std::vector<Handle<Waypoint>>> cells_;
};

}  // namespace skid
