// The garage with paint mode, entered the way a player does (K for the customisation screen,
// then P), and the window points over the painted car's body the pointer can paint at.
#pragma once

#include <string>
#include <vector>

#include "content/content.h"
#include "game/paint/gui_manager.h"
#include "game/paint/image_saver.h"
#include "game/paint/texture_painter.h"
#include "game/state/keys.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/world_fixture.h"
#include "support/menu_steps.h"

namespace skid::testing {

class PaintGarageTest : public WorldTest {
protected:
    PaintGarageTest() {
        content::registerContent();
        keys::finishTutorial().set();  // straight into the garage, past the first-visit tutorial
    }

    void enterGarage() {
        testing::loadGarageHall(world());
        saver = GameObject::find("ImageSaver")->getComponent<ImageSaver>();
        painter = saver->painter.get();
    }
    void tap(Key key) {
        world().input().tapKey(key);
        frames(2);
    }
    void enterPaintMode() {
        tap(Key::K);
        tap(Key::P);
        frames(1);  // the paint-view camera takes its place round the car
    }
    /// Window points, clear of the paint screen's controls, whose touch lands on the body of the
    /// car being painted; at least `atLeast` of them or the test fails.
    std::vector<Vec2> bodyPoints(std::size_t atLeast = 4) {
        Physics::syncTransforms();
        const Collider* body = bodyCollider(saver->carN);
        std::vector<Vec2> points;
        for (float y = 200.0f; y <= 560.0f; y += 24.0f)
            for (float x = 380.0f; x <= 900.0f; x += 24.0f) {
                Vec3 origin, direction;
                saver->paintCam->viewportPointToRay({x / 1280.0f, y / 720.0f}, origin, direction);
                RaycastHit hit;
                if (Physics::raycast(origin, direction, hit, 200.0f, Physics::kAllLayers, true) && hit.collider == body)
                    points.push_back({x, y});
            }
        EXPECT_GE(points.size(), atLeast) << "the paint-view camera does not see the car's body";
        return points;
    }
    const Collider* bodyCollider(int car) const {
        return saver->cars[static_cast<std::size_t>(car)]->getComponent<MeshCollider>();
    }
    /// A press at `at` held for `held` frames, then let go.
    void press(Vec2 at, int held = 1) {
        world().input().setPointer(at, true);
        frames(held);
        world().input().setPointer(at, false);
        frames(1);
    }
    Material& quad() const { return *saver->mesho->material(0); }
    Material& body(int car) const { return *saver->cars[static_cast<std::size_t>(car)]->material(0); }
    GameObject& undoButton() const { return *saver->resetButton; }
    GUIManager& modeBar() const { return *painter->getComponent<GUIManager>(); }

    ImageSaver* saver = nullptr;
    TexturePainter* painter = nullptr;
};

}  // namespace skid::testing
