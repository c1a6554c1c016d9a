// Small traffic fixtures: flat ground, a spawner with a short route (and, where asked, a
// junction onto a second one), and a bare traffic car template that only lives and dies.
#pragma once

#include <string>
#include <vector>

#include "content/meshes/mesh_builder.h"
#include "game/race/waypoints.h"
#include "game/traffic/checker_box.h"
#include "game/traffic/inst_destroy_traffic.h"
#include "game/traffic/shader_alpha.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_layers.h"
#include "game/traffic/way_diabler.h"
#include "game/traffic/zolto_fast_traffic.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "support/world_fixture.h"

namespace skid::testing {

// Tests call spawner() for a full setup, or use addRoute() and their own objects inside a build
// block. The ground and the car template are there in either case.
class TrafficTest : public WorldTest {
protected:
    static constexpr const char* kTemplate = "test traffic car";
    // Smaller than the closest waypoint spacing the spawner tests use, which is 4, so a car
    // standing on one waypoint does not reach its neighbours.
    static constexpr float kBlockRadius = 3.0f;

    TrafficTest() {
        trafficLayers::setUp();
        world().build([] {
            GameObject* ground = GameObject::create("Ground");
            // The box is one metre thick and centred half a metre down, which puts its top at y =
            // 0, the height the routes are laid at.
            ground->transform().setPosition({0, -0.5f, 0});
            ground->addComponent<BoxCollider>()->setSize({2000, 1, 2000});
        });
        // The template is a function, so each car made from it is built afresh with its own
        // components and material.
        Resources::registerTemplate(kTemplate, [] { return bareCar(); });
    }

    /// A car that places itself, fades and checks its distance, and nothing else.
    static GameObject* bareCar() {
        GameObject* car = GameObject::create("car");
        content::MeshBuilder shape;
        shape.box({0, 0.75f, 0}, {1, 0, 0}, {0, 0.75f, 0}, {0, 0, 2}, Color::white());
        car->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(shape.build("car"));
        auto* look = car->addComponent<MeshRenderer>();
        look->materials.push_back(std::make_shared<Material>());
        auto* fade = car->addComponent<shaderAlpha>();
        // The fade works on the renderers in this list, so one left out would not change with the
        // others.
        fade->renderObjs.emplace_back(look);
        GameObject* sphere = GameObject::create("WayDisabler");
        // As a child of the car the blocker moves with it, and so does the area it blocks.
        sphere->transform().setParent(&car->transform(), false);
        auto* blocker = sphere->addComponent<wayDiabler>();
        blocker->radius = kBlockRadius;
        auto* life = car->addComponent<InstDestroyTraffic>();
        // The car's life reaches its fade and its blocker through these two links, which the bare
        // template has to set itself.
        life->shader = fade;
        life->wayDisabler = blocker;
        life->canSetPos = true;
        car->addComponent<TrafficCar>();
        return car;
    }

    /// The spawner with route 1 along +z from the origin (`points` waypoints `spacing` apart),
    /// and `checkers` boxes of `checkerSize` at the given local spots round its checker ring.
    ZoltoFastTraffic* spawner(int points, float spacing, const std::vector<Vec3>& checkerSpots,
                              Vec3 checkerSize = {30, 10, 30}) {
        ZoltoFastTraffic* s = nullptr;
        world().build([&] {
            GameObject* root = GameObject::create("Spawner");
            GameObject* ways = GameObject::create("Ways");
            ways->transform().setParent(&root->transform(), false);
            routeA = addRoute(*ways, "A", {0, 0, 0}, {0, 0, spacing}, points);
            // In spite of its name this object has no Camera component. It serves as the point
            // distances are measured from, and a test that needs a car to be seen adds a real
            // camera.
            viewer = GameObject::create("Camera");
            GameObject* ring = GameObject::create("Checkers");
            ring->transform().setParent(&root->transform(), false);
            s = root->addComponent<ZoltoFastTraffic>();
            s->PlayerCamera = &viewer->transform();
            s->posChecker = &ring->transform();
            s->aiCarInst = {kTemplate};
            // Short times keep the tests quick: passes come about two seconds apart, with a wait
            // of 0.2 seconds after the checkers move.
            s->RepiatTime = 2.0f;
            s->waitAfterMove = 0.2f;
            s->hideDistance = 100.0f;
            for (Vec3 spot : checkerSpots) {
                GameObject* box = GameObject::create("Checker");
                box->transform().setParent(&ring->transform(), false);
                // The spots are local to the ring, so moving the ring carries all checkers along
                // and keeps their arrangement.
                box->transform().setLocalPosition(spot);
                auto* c = box->addComponent<checkerBox>();
                c->size = checkerSize;
                c->Center = &ring->transform();
                // The order of the list matters: under the cap, the checkers that come first get
                // the places that are left.
                s->posCheckers.emplace_back(c);
            }
        });
        return s;
    }

    // Lays the waypoints at equal steps from the start. Twenty points with a step of 10 along z
    // end at z = 190, because the first one sits on the start itself.
    static Waypoints_Holder* addRoute(GameObject& ways, const std::string& name, Vec3 start, Vec3 step, int points) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&ways.transform(), false);
        auto* route = go->addComponent<Waypoints_Holder>();
        for (int i = 0; i < points; ++i) route->checkRay(start + step * static_cast<float>(i));
        // Called once all waypoints are laid, so that it sees the complete route.
        route->lookStart();
        return route;
    }

    static std::vector<InstDestroyTraffic*> liveCars() {
        std::vector<InstDestroyTraffic*> out;
        // The template's cars are given no tag, so they are found under the default one. Cars
        // already marked for destruction are left out, since they can still turn up until they are
        // removed.
        for (GameObject* go : GameObject::findGameObjectsWithTag("Untagged"))
            if (auto* life = go->getComponent<InstDestroyTraffic>(); life && !go->destroyPending()) out.push_back(life);
        return out;
    }

    // Set by spawner(), as is the viewer; both stay null in a test that does not call it.
    Waypoints_Holder* routeA = nullptr;
    GameObject* viewer = nullptr;
};

}  // namespace skid::testing
