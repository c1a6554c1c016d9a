// Information points in a pickup map: a point with its own fly-over rig, and the skip button.
#pragma once

#include <functional>

#include "game/pickups/info_pickup.h"
#include "pickups_fixture.h"

namespace skid::testing {

// Adds information points to the pickup map, each with its own hidden camera rig, plus one skip
// object that they share. buildPoint wires a point to the car loader, HUD and camera, the tests
// then place the car in its trigger, and the two expect helpers check what must be true once the
// fly-over has ended. The skip object is built first because each point is given a pointer to it.
class InfoPickupTest : public PickupTest {
protected:
    InfoPickupTest() {
        world().build([&] { skip = GameObject::create("SkipCutscene")->addComponent<SkipCutscene>(); });
        frames(1);
    }

    /// A point standing at `at` with a 4 m trigger cube and a fly-over rig of its own.
    InfoPickup* buildPoint(Vec3 at, const std::function<void(InfoPickup&)>& tune = {}) {
        InfoPickup* info = nullptr;
        world().build([&] {
            GameObject* rig = GameObject::create("rig");
            GameObject* arm = GameObject::create("arm");
            arm->transform().setParent(&rig->transform());
            GameObject* eye = GameObject::create("eye");
            eye->transform().setParent(&arm->transform());
            auto* view = eye->addComponent<Camera>();
            // Camera, arm and rig all start switched off, so a fly-over shows a picture only if
            // the point turns on all three.
            view->setEnabled(false);
            arm->setActive(false);
            rig->setActive(false);

            GameObject* point = GameObject::create("info");
            point->transform().setPosition(at);
            auto* box = point->addComponent<BoxCollider>();
            box->setIsTrigger(true);
            box->setSize({4, 4, 4});
            point->addComponent<MeshRenderer>();
            info = point->addComponent<InfoPickup>();
            info->selectCar = loader;
            info->all = hud;
            info->infoCam = view;
            info->skipcutscene = skip;
            // The changes are made inside the build, before the point starts up, so start-up
            // already sees the rotation and unlock settings.
            if (tune) tune(*info);
        });
        return info;
    }
    // Climbs from eye to arm to rig, so it depends on the two levels that buildPoint creates.
    GameObject* rigOf(const InfoPickup& info) const { return &info.infoCam->transform().parent()->parent()->gameObject(); }
    void expectCarAt(Vec3 position, Quat rotation) const {
        EXPECT_LT(Vec3::distance(car->transform().position(), position), 1e-3f);
        EXPECT_LT(Quat::angle(car->transform().rotation(), rotation), 0.05f);
    }
    void expectPlayerViewBack(const InfoPickup& info) const {
        EXPECT_FALSE(car->isKinematic());
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_TRUE(follow->enabled());
        EXPECT_TRUE(playerCamera->gameObject().activeSelf());
        EXPECT_FALSE(info.infoCam->enabled());
        EXPECT_FALSE(rigOf(info)->activeSelf());
        EXPECT_FALSE(info.infoCam->transform().parent()->gameObject().activeSelf());
    }

    // Lies within 2 m of the origin on each axis, and so inside the cube of a point built there.
    const Vec3 inside{0.5f, 1.0f, 0.0f};
    const Vec3 away{0.0f, 1.0f, -30.0f};
    SkipCutscene* skip = nullptr;
};

}  // namespace skid::testing
