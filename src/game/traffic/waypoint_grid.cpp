#include "game/traffic/waypoint_grid.h"

#include <cmath>

namespace skid {

int WaypointGrid::cell(float metres) { return static_cast<int>(std::floor(metres / kCellM)); }

void WaypointGrid::build(const std::vector<Handle<Waypoints_Holder>>& routes) {
    cells_.clear();
    // Routes are dropped onto the road after this, which moves them up or down only.
    for (const Handle<Waypoints_Holder>& route : routes)
        if (route)
            for (const Handle<Waypoint>& w : route->waypoints)
                if (w) {
                    const Vec3 p = w->transform().position();
                    cells_[key(cell(p.x), cell(p.z))].push_back(w);
                }
}

}  // namespace skid
