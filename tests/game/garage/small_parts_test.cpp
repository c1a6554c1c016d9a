// The small components of the car models and the garage: the wing fitter, the low-profile look,
// the body colour and its swatch, the close-up camera placement, the control switch and the
// random texture.
#include "customise_fixture.h"
#include "game/driving/car_model_parts.h"
#include "game/garage/select_color.h"
#include "game/garage/wheel_cam_garage.h"

namespace skid {
namespace {

using SmallPartsTest = testing::CustomiseTest;

// spoilerCar::mesh is static and holds one wing at a time, so creating a second car moves it
// there. Both fitting at start and fitChosen() then act on the second car alone.
TEST_F(SmallPartsTest, TheLastCreatedWingTakesTheChosenSpoilerAtStartAndAgainOnDemand) {
    auto chosen = std::make_shared<Mesh>();
    MeshFilter *first = nullptr, *second = nullptr;
    world().build([&] {
        first = meshChild("SPOILER", GameObject::create("car a")->transform())->getComponent<MeshFilter>();
        first->gameObject().addComponent<spoilerCar>();
    });
    // Taken before the first frame, so the comparison after it shows that starting with no chosen
    // spoiler leaves the mesh untouched.
    const auto own = first->mesh;
    frames(1);
    EXPECT_EQ(first->mesh, own) << "nothing chosen: the car keeps its wing";
    Config::currentSpoiler = chosen;
    world().build([&] {
        second = meshChild("SPOILER", GameObject::create("car b")->transform())->getComponent<MeshFilter>();
        second->gameObject().addComponent<spoilerCar>();
    });
    frames(1);
    EXPECT_EQ(second->mesh, chosen);
    EXPECT_EQ(spoilerCar::mesh.get(), second);
    // The wing already carries the chosen mesh, so it is emptied first; otherwise the check after
    // fitChosen() would pass even if the call did nothing.
    second->mesh = nullptr;
    spoilerCar::fitChosen();
    EXPECT_EQ(second->mesh, chosen);
    EXPECT_EQ(first->mesh, own);
}

TEST_F(SmallPartsTest, TheLowProfileHidesTheInteriorAndWhitensOnlyTheWindows) {
    for (bool low : {false, true}) {
        // The profile is set before the build so that the component finds it when it comes up.
        // Each pass makes its own car, since a material whitened in one pass would spoil the next.
        Config::lowTier = low;
        GameObject* seats = nullptr;
        MeshRenderer* body = nullptr;
        world().build([&] {
            seats = GameObject::create("seats");
            body = meshChild("body", GameObject::create("car")->transform())->getComponent<MeshRenderer>();
            // Both the plain name and the one with the instance suffix must count as windows,
            // while "paint" is the control. All three start black, so white can only come from the
            // component.
            for (const char* name : {"WINDOWS", "WINDOWS (Instance)", "paint"}) {
                auto m = std::make_shared<Material>(name);
                m->setColor(Color::black());
                body->materials.push_back(m);
            }
            body->gameObject().addComponent<ChangeShaderColor>()->interiorObjcts = {seats};
        });
        SCOPED_TRACE(low);
        EXPECT_EQ(seats->activeSelf(), !low);
        // The child's renderer already holds one material at index 0, so the three added above sit
        // at 1, 2 and 3.
        EXPECT_EQ(body->material(1)->color(), low ? Color::white() : Color::black());
        EXPECT_EQ(body->material(2)->color(), low ? Color::white() : Color::black());
        EXPECT_EQ(body->material(3)->color(), Color::black());
    }
}

TEST_F(SmallPartsTest, TheBodyColourFollowsItsRendererAndTheSwatchShowsIt) {
    MeshRenderer* cube = nullptr;
    UiImage* swatch = nullptr;
    world().build([&] {
        cube = meshChild("cube", GameObject::create("picker")->transform())->getComponent<MeshRenderer>();
        GameObject::create("SelectColor")->addComponent<SelectColor>()->cubion = cube;
        GameObject* image = GameObject::create("swatch");
        swatch = image->addComponent<UiImage>();
        image->addComponent<repaintColor>()->img = swatch;
    });
    cube->material()->setColor({0.1f, 0.5f, 0.9f, 1.0f});
    // The colour travels in two steps, from the renderer to SelectColor::col and from there to the
    // swatch. If the swatch updates first within a frame, it catches up only in the next, hence
    // two frames.
    frames(2);
    EXPECT_EQ(SelectColor::col, Color(0.1f, 0.5f, 0.9f, 1.0f));
    EXPECT_EQ(swatch->color, SelectColor::col);
}

TEST_F(SmallPartsTest, TheCloseUpCameraMovesToTheCarsPlacementEachTimeItComesUp) {
    GameObject* eye = nullptr;
    std::vector<Transform*> spots;
    world().build([&] {
        for (int car = 0; car < 3; ++car) {
            GameObject* spot = GameObject::create("spot");
            // The spots differ in both position and yaw: x is 0, 10 and 20, yaw 0, 30 and 60
            // degrees. A wrong index therefore fails the position check and the rotation check.
            spot->transform().setPositionAndRotation({car * 10.0f, 1, 0}, Quat::euler(0, car * 30.0f, 0));
            spots.push_back(&spot->transform());
        }
        eye = GameObject::create("WheelCamera");
        auto* place = eye->addComponent<WheelCamGarage>();
        for (Transform* s : spots) place->pos.emplace_back(s);
        // The camera is left inactive so that each setActive(true) in the loop below is a real
        // change of state and triggers the placement. No frame runs before the checks, so the move
        // has to happen during activation itself.
        eye->setActive(false);
    });
    // The order matters: 7 has no entry in the three placements and follows 1, so the camera must
    // still stand at spot 1, x = 10, as left by the pass before.
    for (int car : {2, 1, 7}) {
        Config::car = car;
        eye->setActive(true);
        const Transform* expected = spots[car == 7 ? 1 : car];  // no placement for 7: it stays
        EXPECT_EQ(eye->transform().position(), expected->position()) << car;
        EXPECT_LT(Quat::angle(eye->transform().rotation(), expected->rotation()), 0.01f);
        eye->setActive(false);
    }
}

TEST_F(SmallPartsTest, TheControlSwitchAndTheRandomTexture) {
    GameObject *car = nullptr, *plane = nullptr, *switcher = nullptr;
    MeshRenderer* poster = nullptr;
    auto a = std::make_shared<Texture2D>(1, 1), b = std::make_shared<Texture2D>(1, 1);
    world().build([&] {
        car = GameObject::create("car controls");
        plane = GameObject::create("plane controls");
        switcher = GameObject::create("switch");
        auto* s = switcher->addComponent<SelectVehicle>();
        // Both control objects start active, so with isCar false the hidden car controls are the
        // visible effect of the switch.
        s->isCar = false;
        s->carControl = {car};
        s->planeControl = {plane};
        poster = meshChild("poster", GameObject::create("wall")->transform())->getComponent<MeshRenderer>();
        auto* pick = poster->gameObject().addComponent<randomTexture>();
        pick->rend = poster;
        pick->img = {a, b};
    });
    frames(1);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(plane->activeSelf());
    const auto chosen = poster->material()->mainTexture();
    // The pick is random, so only membership can be checked; the test holds for either texture and
    // needs no fixed seed.
    EXPECT_TRUE(chosen == a || chosen == b);
}

}  // namespace
}  // namespace skid
