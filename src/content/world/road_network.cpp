/*
 * Lays out the free ride's roads in three forms: strips to draw, a map of roads and junctions for
 * traffic, and objects placed along the lanes. The strips and the map are computed separately from
 * the same half sizes, so a change to where a road runs has to be made in both. Lights, stop lines
 * and waypoint routes take no positions from the layout: they follow the lanes derived from the
 * map they are given. Road and junction indices tie these together, so the order in which the map
 * is filled matters.
 */
#include "content/world/road_network.h"

#include <memory>
#include <string>

#include "content/meshes/mesh_builder.h"
#include "content/world/free_ride_world.h"
#include "content/world/world_meshes.h"
#include "game/race/waypoints.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

// Sizes are in metres. The pole height feeds the pole mesh, its collider and the lamp positions,
// so changing it moves them together.
struct LightLook {
    Color pole = Color::fromBytes(70, 74, 80);
    Color housing = Color::fromBytes(28, 30, 34);
    Color red = Color::fromBytes(255, 40, 30);
    Color amber = Color::fromBytes(255, 180, 20);
    Color green = Color::fromBytes(40, 230, 90);
    Color stopLine = Color::fromBytes(240, 238, 228);
    float poleHeightM = 3.6f;
    float lampM = 0.26f;
    float kerbM = 0.9f;          // the pole stands this far past the asphalt, then on the pavement
    float stopLineDepthM = 0.5f;
};

// Two millimetres above the road's painted lines, so the two do not share a plane where they meet.
constexpr float kStopLineLift = 0.018f;

/// A ring's four sides from corner to corner over the corner squares; each side's left is the
/// inside. Gaps at the corners and where the cross roads meet the middle of each side.
void addRingSides(std::vector<RoadStrip>& strips, float hx, float hz, float w, bool outsideJoins) {
    // junctionM is measured along the strip from its start to the middle of the junction. With w
    // 14 and hx 290 the strip is 594 m long, junctionM is 297 and the gap runs from 290 to 304.
    const auto side = [&](Vec3 from, Vec3 to, float junctionM) {
        const float length = Vec3::distance(from, to);
        // The corner gaps open the left side only, so the outer kerb runs on round the corner
        // while the inner one stops where the other side's road enters.
        strips.push_back({from, to, w,
                          {{0.0f, w, true, false},
                           {length - w, length, true, false},
                           {junctionM - w * 0.5f, junctionM + w * 0.5f, true, outsideJoins}}});
    };
    // The directions run anticlockwise seen from above, which keeps the inside on the left.
    // Turning one side round would open its gaps in the outer kerb.
    side({-hx - w * 0.5f, 0, -hz}, {hx + w * 0.5f, 0, -hz}, hx + w * 0.5f);
    side({hx + w * 0.5f, 0, hz}, {-hx - w * 0.5f, 0, hz}, hx + w * 0.5f);
    side({hx, 0, -hz - w * 0.5f}, {hx, 0, hz + w * 0.5f}, hz + w * 0.5f);
    side({-hx, 0, hz + w * 0.5f}, {-hx, 0, -hz - w * 0.5f}, hz + w * 0.5f);
}

// Without a parent, `local` is a world position. The mesh may be shared between objects, but each
// object gets a material of its own.
GameObject* shapeObject(const std::string& name, std::shared_ptr<Mesh> mesh, Transform* parent, Vec3 local) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(parent, false);
    go->transform().setLocalPosition(local);
    go->addComponent<MeshFilter>()->mesh = std::move(mesh);
    go->addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(name));
    return go;
}

std::shared_ptr<Mesh> boxMesh(Vec3 half, Vec3 centre, Color c, const char* name) {
    MeshBuilder b;
    b.box(centre, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}, c);
    return std::make_shared<Mesh>(b.build(name));
}

// One set is built per call of buildRoadFurniture and shared by all its lights. The pole mesh
// includes the lamp housing.
struct LightMeshes {
    std::shared_ptr<Mesh> pole, red, amber, green;
};

LightMeshes lightMeshes(const LightLook& k) {
    LightMeshes m;
    MeshBuilder b;
    b.bar({0, 0, 0}, {0, k.poleHeightM, 0}, 0.16f, k.pole);
    // With a 3.6 m pole the housing spans 3.5 to 4.6 m, overlapping the pole's top by 0.1 m so
    // that no gap shows. Its front face lies at z 0.19.
    b.box({0, k.poleHeightM + 0.45f, 0.05f}, {0.22f, 0, 0}, {0, 0.55f, 0}, {0, 0, 0.14f}, k.housing);
    m.pole = std::make_shared<Mesh>(b.build("light pole"));
    const Vec3 lamp{k.lampM * 0.5f, k.lampM * 0.5f, 0.04f};
    m.red = boxMesh(lamp, {}, k.red, "red lamp");
    m.amber = boxMesh(lamp, {}, k.amber, "amber lamp");
    m.green = boxMesh(lamp, {}, k.green, "green lamp");
    return m;
}

/// A light on the right of a lane's end, facing the cars that come along it.
void addLight(const TrafficLane& lane, const RoadNetworkValues& v, const LightLook& k, const LightMeshes& meshes,
              Transform& parent, LaneTrafficManager* traffic) {
    Vec3 way;
    const Vec3 end = lane.pointAt(lane.length(), &way);
    const Vec3 right = Vec3::cross(Vec3::up(), way);
    GameObject* pole = shapeObject("TrafficLight", meshes.pole, &parent, {});
    // With the default values this is 3.5 + 0.9 + 1.2 = 5.6 m to the right of the lane's end
    // point. The pole's forward axis points back along the lane, so the lamps on its +z side face
    // the oncoming cars.
    pole->transform().setPositionAndRotation(end + right * (v.laneWidthM * 0.5f + k.kerbM + v.pavementM * 0.4f),
                                             Quat::lookRotation(way * -1.0f));
    auto* box = pole->addComponent<BoxCollider>();
    box->setSize({0.3f, k.poleHeightM, 0.3f});
    box->setCenter({0, k.poleHeightM * 0.5f, 0});
    // The housing's centre, using the same 0.45 as in lightMeshes; change both together or the
    // lamps leave the housing.
    const float top = k.poleHeightM + 0.45f;
    auto* head = pole->addComponent<TrafficSignalHead>();
    head->manager = traffic;
    head->junction = lane.junction;
    head->road = lane.road;
    // Lamps sit at z 0.2 and are 0.08 deep, so they stand 5 cm proud of the housing's front.
    head->red = shapeObject("Red", meshes.red, &pole->transform(), {0, top + 0.32f, 0.2f});
    head->amber = shapeObject("Amber", meshes.amber, &pole->transform(), {0, top, 0.2f});
    head->green = shapeObject("Green", meshes.green, &pole->transform(), {0, top - 0.32f, 0.2f});
    // Green stays active, so a light starts out showing green alone.
    head->red->setActive(false);
    head->amber->setActive(false);
}

}  // namespace

std::vector<RoadStrip> freeRideRoadStrips(const FreeRideLayout& l, const RoadNetworkValues& v) {
    const float w = l.roadWidthM, hx = l.loopHalfXM, hz = l.loopHalfZM, ox = v.outerHalfXM, oz = v.outerHalfZM;
    std::vector<RoadStrip> strips;
    addRingSides(strips, hx, hz, w, true);
    // The straights stop at the ring's inner edges and cross at the origin.
    strips.push_back({{0, 0, -hz + w * 0.5f}, {0, 0, hz - w * 0.5f}, w, {{hz - w, hz, true, true}}});
    // The gap is measured from the strip's start at the ring's inner edge, not from the origin.
    // With hx 100 and w 14 the strip is 186 m long, the origin lies at 93 and the gap runs from 86
    // to 100.
    strips.push_back({{-hx + w * 0.5f, 0, 0}, {hx - w * 0.5f, 0, 0}, w, {{hx - w, hx, true, true}}});
    // The avenues run from the ring's outer edge to the outer ring's inner edge.
    strips.push_back({{0, 0, -hz - w * 0.5f}, {0, 0, -oz + w * 0.5f}, w, {}});
    strips.push_back({{hx + w * 0.5f, 0, 0}, {ox - w * 0.5f, 0, 0}, w, {}});
    strips.push_back({{0, 0, hz + w * 0.5f}, {0, 0, oz - w * 0.5f}, w, {}});
    strips.push_back({{-hx - w * 0.5f, 0, 0}, {-ox + w * 0.5f, 0, 0}, w, {}});
    // Nothing meets the outer ring from outside, so its outer kerb stays unbroken.
    addRingSides(strips, ox, oz, w, false);
    return strips;
}

TrafficMap freeRideTrafficMap(const FreeRideLayout& l, const RoadNetworkValues& v) {
    const float hx = l.loopHalfXM, hz = l.loopHalfZM, ox = v.outerHalfXM, oz = v.outerHalfZM;
    TrafficMap map;
    // Inner junctions 0..3 and outer ones 4..7, each ring's south, east, north and west in turn.
    const Vec3 middles[8] = {{0, 0, -hz}, {hx, 0, 0}, {0, 0, hz}, {-hx, 0, 0},
                             {0, 0, -oz}, {ox, 0, 0}, {0, 0, oz}, {-ox, 0, 0}};
    for (int j = 0; j < 8; ++j) {
        TrafficJunction junction;
        junction.centre = middles[j];
        junction.radiusM = v.junctionRadiusM;
        junction.lights = j < 4;
        junction.greenSeconds = v.greenSeconds;
        junction.amberSeconds = v.amberSeconds;
        junction.allRedSeconds = v.allRedSeconds;
        // Staggers the cycles by index, so junction 3 is 10.5 s off junction 0 and the lights do
        // not all change at once.
        junction.cycleOffsetSeconds = 3.5f * static_cast<float>(j);
        map.junctions.push_back(junction);
    }
    // `from` and `to` index map.junctions and must name the junctions at the first and last point.
    const auto road = [&](std::vector<Vec3> points, int from, int to) {
        TrafficRoad r;
        r.points = std::move(points);
        r.laneWidthM = v.laneWidthM;
        r.speedLimitKmh = v.speedLimitKmh;
        r.startJunction = from;
        r.endJunction = to;
        map.roads.push_back(std::move(r));
    };
    // The rings in quarters, anticlockwise seen from above: south middle to east middle and on.
    for (int ring = 0; ring < 2; ++ring) {
        const float x = ring ? ox : hx, z = ring ? oz : hz;
        const Vec3 corners[4] = {{x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, 0, -z}};
        // corners[q] lies between middles q and q + 1, and the modulo closes the ring: the last
        // outer quarter runs from junction 7 back to 4.
        for (int q = 0; q < 4; ++q)
            road({middles[ring * 4 + q], corners[q], middles[ring * 4 + (q + 1) % 4]}, ring * 4 + q, ring * 4 + (q + 1) % 4);
    }
    // Works because both rings list their middles in the same order, so a and a + 4 lie on the
    // same side.
    for (int a = 0; a < 4; ++a) road({middles[a], middles[a + 4]}, a, a + 4);
    return map;
}

GameObject* buildRoadFurniture(const TrafficMap& map, const RoadNetworkValues& v, LaneTrafficManager* traffic) {
    const LightLook k;
    GameObject* root = GameObject::create("RoadNetwork");
    const LaneNetwork lanes = deriveLanes(map);
    const LightMeshes meshes = lightMeshes(k);
    MeshBuilder lines;
    for (const TrafficLane& lane : lanes.lanes) {
        // Lanes that belong to no road or end at no junction are skipped. The junction test must
        // come before the lookup, as a negative index would cast to a huge one.
        if (lane.road < 0 || lane.junction < 0 || !map.junctions[static_cast<std::size_t>(lane.junction)].lights) continue;
        addLight(lane, v, k, meshes, root->transform(), traffic);
        Vec3 way;
        const Vec3 end = lane.pointAt(lane.length(), &way) + Vec3(0, kStopLineLift, 0);
        const Vec3 across = Vec3::cross(Vec3::up(), way) * (v.laneWidthM * 0.5f - 0.6f);
        const Vec3 back = way * -k.stopLineDepthM;
        lines.quad(end - across + back, end - across, end + across, end + across + back, Vec3::up(), k.stopLine);
    }
    // The quads hold world positions in one mesh, so they lie right only while the root stays at
    // the origin.
    shapeObject("StopLines", std::make_shared<Mesh>(lines.build("stop lines")), &root->transform(), {});
    return root;
}

std::vector<Waypoints_Holder*> layTrafficRoutes(const TrafficMap& map, const RoadNetworkValues& v, Transform& ways) {
    const LaneNetwork lanes = deriveLanes(map);
    // Indexed by lane, with null for lanes that get no route, whereas `laid` holds just the
    // routes. The linking below needs the lane index.
    std::vector<Waypoints_Holder*> routes(lanes.lanes.size(), nullptr);
    std::vector<Waypoints_Holder*> laid;
    const Vec3 lift{0, v.layHeightM, 0};
    for (std::size_t i = 0; i < lanes.lanes.size(); ++i) {
        const TrafficLane& lane = lanes.lanes[i];
        if (lane.road < 0) continue;
        GameObject* go = GameObject::create("Road" + std::to_string(lane.road) + "Lane" + std::to_string(lane.laneOnRoad));
        go->transform().setParent(&ways, false);
        auto* route = go->addComponent<Waypoints_Holder>();
        // At least one step, which also keeps the division below from being by zero. A 100 m lane
        // at 18 m spacing gets 6 steps and so 7 points, both ends included.
        const int steps = std::max(1, static_cast<int>(std::round(lane.length() / v.waypointSpacingM)));
        for (int s = 0; s <= steps; ++s) route->checkRay(lane.pointAt(lane.length() * static_cast<float>(s) / steps) + lift);
        route->lookStart();
        // The last one looks on along the lane, not back to the first.
        Vec3 way;
        const Vec3 end = lane.pointAt(lane.length(), &way);
        route->waypoints.back()->transform().lookAt(end + way + lift);
        route->nextAngleCalculate();
        route->groundAtStart = true;
        // The size before the push is this route's index in the returned vector, so this must stay
        // ahead of the push_back.
        for (auto& point : route->waypoints) point->holderId = static_cast<int>(laid.size());
        routes[i] = route;
        laid.push_back(route);
    }
    // A second pass, because a lane may lead on to one whose route is laid later.
    for (std::size_t i = 0; i < lanes.lanes.size(); ++i) {
        if (!routes[i]) continue;
        Waypoint* last = routes[i]->waypoints.back().get();
        // Two hops: a road lane leads to connectors across the junction, and those lead to the
        // road lanes beyond. A last waypoint with no onward route is not marked as a turn.
        for (int connector : lanes.lanes[i].next)
            for (int target : lanes.lanes[static_cast<std::size_t>(connector)].next)
                if (Waypoints_Holder* onward = routes[static_cast<std::size_t>(target)]) {
                    last->Turns.emplace_back(onward->waypoints.front().get());
                    last->isTurn = true;
                }
    }
    return laid;
}

}  // namespace skid::content
