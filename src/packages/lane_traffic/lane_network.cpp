// Lanes from roads: each road's centre line offset to the right of the way of travel, trimmed
// back from the junctions and joined across them by curves.
#include <algorithm>
#include <cmath>

#include "platform/debug.h"
#include "platform/lane_traffic.h"

namespace skid {

namespace {

constexpr int kConnectorSteps = 8;

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// Flattening first keeps a sloping road from tilting or shortening the sideways offset; travel
// along +z gives +x.
Vec3 rightOf(Vec3 direction) { return Vec3::cross(Vec3::up(), flat(direction).normalized()); }

// Running length at each point, kept parallel to points. It must run after the points are final,
// since pointAt and project read both arrays by the same index.
void measure(TrafficLane& lane) {
    lane.distances.assign(lane.points.size(), 0.0f);
    for (std::size_t i = 1; i < lane.points.size(); ++i)
        lane.distances[i] = lane.distances[i - 1] + Vec3::distance(lane.points[i - 1], lane.points[i]);
}

/// The part of `line` from `fromM` to `toM` metres along it.
std::vector<Vec3> cut(const std::vector<Vec3>& line, float fromM, float toM) {
    std::vector<Vec3> out;
    float at = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = Vec3::distance(line[i], line[i + 1]);
        const float a = at, b = at + length;
        at = b;
        // Segments wholly outside the range are dropped, and so are repeated points, whose zero
        // length would be a divisor below.
        if (b < fromM || a > toM || length <= 0.0f) continue;
        // The first kept segment gives the start and each kept one its end. Points at 0, 10 and 30
        // m cut from 4 to 25 give 4, 10 and 25: the last is 15/20 of the way along its segment.
        if (out.empty()) out.push_back(Vec3::lerp(line[i], line[i + 1], std::max(0.0f, (fromM - a) / length)));
        out.push_back(Vec3::lerp(line[i], line[i + 1], std::min(1.0f, (toM - a) / length)));
    }
    return out;
}

float lineLength(const std::vector<Vec3>& line) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) total += Vec3::distance(line[i], line[i + 1]);
    return total;
}

/// `line` moved `offset` to the right of its way, corners mitred.
std::vector<Vec3> offsetLine(const std::vector<Vec3>& line, float offset, bool closed) {
    const std::size_t n = line.size();
    std::vector<Vec3> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        const Vec3 in = hasPrev ? rightOf(line[i] - line[(i + n - 1) % n]) : Vec3();
        const Vec3 outDir = hasNext ? rightOf(line[(i + 1) % n] - line[i]) : Vec3();
        Vec3 normal = (in + outDir).normalized();
        const float cosHalf = Vec3::dot(normal, hasNext ? outDir : in);
        // Dividing by the cosine of half the bend keeps the offset square to both segments: a
        // right-angle corner at 2 m moves 2 / 0.707 = 2.83 m. The floor of 0.3 limits sharp
        // corners to 3.3 times the offset.
        out[i] = line[i] + normal * (offset / std::max(cosHalf, 0.3f));
    }
    // The loop's first point is repeated, so that the closing stretch is a segment of the lane
    // too.
    if (closed) out.push_back(out.front());
    return out;
}

/// Where the ray from `a` along `da` meets the one from `b` along `db` (ground plane); false
/// when they run parallel.
bool meet(Vec3 a, Vec3 da, Vec3 b, Vec3 db, Vec3& at) {
    const float det = da.x * db.z - da.z * db.x;
    if (std::fabs(det) < 1e-3f) return false;
    // Solves a + da * t = b + db * u with u eliminated. A crossing at or behind a also returns
    // false, though at has been written by then.
    const float t = ((b.x - a.x) * db.z - (b.z - a.z) * db.x) / det;
    at = a + da * t;
    return t > 0.0f;
}

/// A curve from the end of `in` to the start of `out`, the way a driver takes it.
std::vector<Vec3> joinCurve(const TrafficLane& in, const TrafficLane& out, float aheadM) {
    const Vec3 p0 = in.points.back(), p2 = out.points.front();
    Vec3 d0, d2;
    in.pointAt(in.length(), &d0);
    out.pointAt(0.0f, &d2);
    Vec3 control;
    // The crossing as control point makes the curve leave along the incoming lane and arrive along
    // the outgoing one. Coming in at (0, 0, 0) along +z and going out from (5, 0, 5) along +x puts
    // it at (0, 0, 5).
    if (!meet(p0, d0, p2, d2 * -1.0f, control)) {
        // Straight on, or turning back at a dead end: bow out ahead.
        control = (p0 + p2) * 0.5f + d0 * (Vec3::dot(d0, d2) < -0.5f ? aheadM : 0.0f);
    }
    // Quadratic Bezier: the weights are 1, 0, 0 at the start and 0, 0, 1 at the end, so it touches
    // both lanes exactly. A dead-end bow reaches half of aheadM beyond the midpoint.
    std::vector<Vec3> points;
    for (int i = 0; i <= kConnectorSteps; ++i) {
        const float t = static_cast<float>(i) / kConnectorSteps;
        points.push_back(p0 * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + p2 * (t * t));
    }
    return points;
}

struct LaneEnd {
    int lane;
    int road;
    int laneOnRoad;  // within its direction, 0 nearest the centre
};

}  // namespace

Vec3 TrafficLane::pointAt(float s, Vec3* direction) const {
    if (points.size() < 2) {
        if (direction) *direction = Vec3::forward();
        return points.empty() ? Vec3() : points.front();
    }
    s = std::clamp(s, 0.0f, length());
    // The first distance beyond s ends the segment sought. With distances 0, 10, 30 and s = 15
    // that is entry 2, so i is 1 and the point lies 5/20 along. At the very end nothing lies
    // beyond, hence the cap on i.
    const auto it = std::upper_bound(distances.begin(), distances.end(), s);
    std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - distances.begin())) - 1;
    i = std::min(i, points.size() - 2);
    const float span = distances[i + 1] - distances[i];
    const Vec3 along = points[i + 1] - points[i];
    if (direction) *direction = along.normalized();
    return span > 0.0f ? points[i] + along * ((s - distances[i]) / span) : points[i];
}

// Nearest point on the ground plane, so height does not sway the choice; the result is still in
// the lane's own metres, because t is applied to distances. Beyond either end it stays at that
// end, which follow relies on to notice a finished lane.
float TrafficLane::project(Vec3 p, float* rightOffset) const {
    float best = kInfinity, bestS = 0.0f, bestRight = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = flat(points[i]), along = flat(points[i + 1]) - a;
        const float span = along.sqrMagnitude();
        const float t = span > 0.0f ? std::clamp(Vec3::dot(flat(p) - a, along) / span, 0.0f, 1.0f) : 0.0f;
        const Vec3 nearest = a + along * t;
        const float d = (flat(p) - nearest).sqrMagnitude();
        if (d < best) {
            best = d;
            bestS = distances[i] + t * (distances[i + 1] - distances[i]);
            bestRight = Vec3::dot(flat(p) - nearest, rightOf(along));
        }
    }
    if (rightOffset) *rightOffset = bestRight;
    return bestS;
}

// Builds each road's lanes with its dead-end turns first, and last the connectors across
// junctions, which need all arriving and leaving lanes known. Everything goes into one list and
// refers to other lanes by index, as growing the list can move its elements.
LaneNetwork deriveLanes(const TrafficMap& map) {
    LaneNetwork net;
    // One entry per road of the map, left empty for a skipped road, so that road numbers keep
    // matching.
    net.roadLanes.resize(map.roads.size());
    std::vector<std::vector<LaneEnd>> arriving(map.junctions.size()), leaving(map.junctions.size());
    const auto junctionOk = [&](int j) { return j >= 0 && j < static_cast<int>(map.junctions.size()); };

    for (std::size_t r = 0; r < map.roads.size(); ++r) {
        const TrafficRoad& road = map.roads[r];
        if (road.points.size() < 2) {
            Debug::log("traffic road " + std::to_string(r) + " has fewer than two points; no lanes");
            continue;
        }
        const int n = std::max(1, road.lanesPerDirection);
        // Lanes stop short of the junctions; a closed road keeps its whole loop.
        const float total = lineLength(road.points);
        const float from = (!road.closed && junctionOk(road.startJunction)) ? map.junctions[road.startJunction].radiusM : 0.0f;
        const float to = total - ((!road.closed && junctionOk(road.endJunction)) ? map.junctions[road.endJunction].radiusM : 0.0f);
        if (to - from < 1.0f) {
            Debug::log("traffic road " + std::to_string(r) + " is shorter than its junctions; no lanes");
            continue;
        }
        const std::vector<Vec3> forward = road.closed ? road.points : cut(road.points, from, to);
        const std::vector<Vec3> backward(forward.rbegin(), forward.rend());
        for (int k = 0; k < 2 * n; ++k) {
            const bool reverse = k >= n;
            // Forward lanes come first, then the backward ones, both counted from the centre: with
            // n = 2, k = 3 is the outer lane of the way back.
            const int within = reverse ? k - n : k;
            TrafficLane lane;
            lane.road = static_cast<int>(r);
            lane.laneOnRoad = k;
            lane.junction = road.closed ? -1 : (reverse ? road.startJunction : road.endJunction);
            lane.speedLimitMps = road.speedLimitKmh / 3.6f;
            // Lane centres start half a width out from the centre line and lie a width apart: 3.5
            // m lanes run at 1.75 and 5.25 m. The reversed line has its right on the other side.
            lane.points = offsetLine(reverse ? backward : forward, road.laneWidthM * (within + 0.5f), road.closed);
            measure(lane);
            const int index = static_cast<int>(net.lanes.size());
            net.roadLanes[r].push_back(index);
            const int endsAt = reverse ? road.startJunction : road.endJunction;
            const int startsAt = reverse ? road.endJunction : road.startJunction;
            if (road.closed) lane.next = {index};
            else if (junctionOk(endsAt)) arriving[static_cast<std::size_t>(endsAt)].push_back({index, lane.road, within});
            if (!road.closed && junctionOk(startsAt))
                leaving[static_cast<std::size_t>(startsAt)].push_back({index, lane.road, within});
            net.lanes.push_back(std::move(lane));
        }
        if (road.closed) continue;
        // Dead ends: each lane turns back into the lane of the same number the other way.
        for (int within = 0; within < n; ++within) {
            const int fwd = net.roadLanes[r][static_cast<std::size_t>(within)];
            const int back = net.roadLanes[r][static_cast<std::size_t>(within + n)];
            const auto turn = [&](int in, int out) {
                TrafficLane c;
                c.fromRoad = static_cast<int>(r);
                c.laneOnRoad = net.lanes[static_cast<std::size_t>(in)].laneOnRoad;
                c.speedLimitMps = std::min(net.lanes[static_cast<std::size_t>(in)].speedLimitMps, 5.0f);
                c.points = joinCurve(net.lanes[static_cast<std::size_t>(in)], net.lanes[static_cast<std::size_t>(out)],
                                     road.laneWidthM * (within + 1));
                c.next = {out};
                measure(c);
                net.lanes[static_cast<std::size_t>(in)].next.push_back(static_cast<int>(net.lanes.size()));
                net.lanes.push_back(std::move(c));
            };
            if (!junctionOk(road.endJunction)) turn(fwd, back);
            if (!junctionOk(road.startJunction)) turn(back, fwd);
        }
    }

    net.phases.assign(map.junctions.size(), std::vector<int>(map.roads.size(), -1));
    for (std::size_t j = 0; j < map.junctions.size(); ++j) {
        Vec3 firstWay;
        for (const LaneEnd& in : arriving[j]) {
            Vec3 way;
            // Copied, since adding connectors below can move the list; target may be a reference
            // because it is last read before the push_back.
            const TrafficLane lane = net.lanes[static_cast<std::size_t>(in.lane)];
            lane.pointAt(lane.length(), &way);
            if (firstWay == Vec3()) firstWay = way;
            // Roads within about 45 degrees of the first one's axis share phase 0, opposite ones
            // too as the sign is dropped; crossing roads get 1. Roads that do not arrive here keep
            // -1.
            net.phases[j][static_cast<std::size_t>(in.road)] = std::fabs(Vec3::dot(way, firstWay)) > 0.7f ? 0 : 1;
            // Into every other road's lane of the same number (or its outermost); back along
            // the same road only where no other road leaves.
            const bool others = std::any_of(leaving[j].begin(), leaving[j].end(),
                                            [&](const LaneEnd& out) { return out.road != in.road; });
            for (const LaneEnd& out : leaving[j]) {
                if (out.road == in.road && others) continue;
                const int outLanes = std::max(1, map.roads[static_cast<std::size_t>(out.road)].lanesPerDirection);
                // From the second lane into a road with a single lane each way: min(1, 0) = 0.
                if (out.laneOnRoad != std::min(in.laneOnRoad, outLanes - 1)) continue;
                const TrafficLane& target = net.lanes[static_cast<std::size_t>(out.lane)];
                TrafficLane c;
                c.junction = static_cast<int>(j);
                c.fromRoad = in.road;
                c.laneOnRoad = lane.laneOnRoad;
                c.speedLimitMps = std::min(lane.speedLimitMps, target.speedLimitMps);
                c.points = joinCurve(lane, target, map.junctions[j].radiusM);
                c.next = {out.lane};
                measure(c);
                net.lanes[static_cast<std::size_t>(in.lane)].next.push_back(static_cast<int>(net.lanes.size()));
                net.lanes.push_back(std::move(c));
            }
        }
    }
    return net;
}

}  // namespace skid
