// The car's on-screen buttons: pressed and let go through the event system, they drive the car
// the way the virtual inputs of the same names do.
#include <gtest/gtest.h>

#include "packages/vehicle/vehicle_fixture.h"
#include "platform/ui.h"

namespace skid {
namespace {

using Layout = VehicleControlPanel::Layout;

class PanelButtonsTest : public testing::VehicleTest {
protected:
    VehicleController* car = addTestCar();
    VehicleControlPanel* panel = nullptr;

    PanelButtonsTest() {
        world().input().noteTouchScreen();  // a phone: the pedals show from the start
        world().build([&] {
            auto* canvas = GameObject::create("HUD")->addComponent<Canvas>();
            GameObject* controls = layer("Control Panel", canvas->transform());
            panel = controls->addComponent<VehicleControlPanel>();
            panel->vehicle = car;
            GameObject* buttons = layer("Buttons", controls->transform());
            pedal("Left", buttons->transform(), {40, 40});
            pedal("Right", buttons->transform(), {200, 40});
            pedal("Gas", buttons->transform(), {1100, 40});
            pedal("Handbrake", buttons->transform(), {950, 40});
            GameObject* tilt = layer("Tilt", controls->transform());
            pedal("Gas", tilt->transform(), {1100, 40});
            layer("SteeringWheel", controls->transform());
        });
        frames(1);
    }
    static GameObject* layer(const char* name, Transform& parent) {
        GameObject* go = GameObject::create(name);
        go->transform().setParent(&parent, false);
        go->addComponent<RectTransform>()->stretch();
        return go;
    }
    static void pedal(const char* input, Transform& parent, Vec2 bottomLeft) {
        GameObject* go = GameObject::create(std::string(input) + " pedal");
        go->transform().setParent(&parent, false);
        go->addComponent<RectTransform>()->place({0, 0}, bottomLeft, {120, 120});
        go->addComponent<UiImage>();
        go->addComponent<PanelButton>()->input = input;
    }
    void pointer(Vec2 at, bool held) {
        world().input().setPointer(at, held);
        frames(1);
    }
};

TEST_F(PanelButtonsTest, AHeldPedalDrivesUntilLetGoWhereverThePointerWent) {
    pointer({1150, 90}, true);  // on the gas pedal: felt in the same frame
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    EXPECT_TRUE(EventSystem::isPointerOverUi());
    pointer({600, 400}, true);  // slid off the pedal, finger still down
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
    pointer({600, 400}, false);
    EXPECT_FLOAT_EQ(car->gasInput, 0.0f);

    pointer({60, 60}, true);
    EXPECT_FLOAT_EQ(car->steerInput, -1.0f);
    pointer({60, 60}, false);
    pointer({990, 60}, true);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
}

TEST_F(PanelButtonsTest, HidingALayoutLetsGoOfItsButtons) {
    pointer({250, 60}, true);
    EXPECT_FLOAT_EQ(car->steerInput, 1.0f);
    panel->selectLayout(Layout::Tilt);
    pointer({250, 60}, true);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
    pointer({250, 60}, false);

    // The tilt layout has a gas pedal of its own in the same place.
    pointer({1150, 90}, true);
    EXPECT_FLOAT_EQ(car->gasInput, 1.0f);
}

}  // namespace
}  // namespace skid
