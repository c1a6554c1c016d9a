/*
 * Checks how the on-screen control panel chooses, stores and shows a layout, and how it turns
 * player input into the inputs of a car. The fixture makes a car and then a panel bound to it; a
 * test changes the stored preference, the touch state or the input, lets a frame pass where the
 * panel has to react, and reads the result from the panel or the car. The chosen layout lives in
 * the preferences, so it outlasts a single panel and even a new world. A panel must have had its
 * first frame before its layout is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/vehicle/vehicle_fixture.h"
#include "platform/store.h"

namespace skid {
namespace {

using testing::VehicleTest;
using Layout = VehicleControlPanel::Layout;

class ControlPanelTest : public VehicleTest {
protected:
    // Made while the fixture is constructed, after its VehicleTest base. It belongs to the current
    // world, so a test that calls newWorld must assign a new car before it adds another panel.
    VehicleController* car = addTestCar();

    // The panel finds its layouts as children by name, so these exist before the component is
    // added. The car is bound inside the same build, and the single frame lets the panel start and
    // load the stored layout before a caller looks at it.
    VehicleControlPanel* addPanel() {
        VehicleControlPanel* panel = nullptr;
        world().build([&] {
            GameObject* go = GameObject::create("Control Panel");
            for (const char* name : {"Buttons", "Tilt", "SteeringWheel"})
                GameObject::create(name)->transform().setParent(&go->transform(), false);
            panel = go->addComponent<VehicleControlPanel>();
            panel->vehicle = car;
        });
        frames(1);
        return panel;
    }
    // Looks at the child's own active flag. The name must be one of the three children, as the
    // result of find is used unchecked.
    bool shown(VehicleControlPanel& panel, const char* name) {
        return panel.transform().find(name)->gameObject().activeSelf();
    }
};

TEST_F(ControlPanelTest, StoresTheLayoutUnderControlsAndLoadsItAtStart) {
    // Noted before the panel exists, so that the layout is visible from its first frame.
    world().input().noteTouchScreen();
    VehicleControlPanel* first = addPanel();
    EXPECT_EQ(first->layout(), Layout::Buttons);
    EXPECT_TRUE(shown(*first, "Buttons"));
    EXPECT_FALSE(shown(*first, "Tilt"));
    first->selectLayout(Layout::Tilt);
    // The default of -1 is no layout's number, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(prefs().getInt("Controls", -1), 1);
    EXPECT_TRUE(shown(*first, "Tilt"));
    EXPECT_FALSE(shown(*first, "Buttons"));
    first->selectLayout(Layout::SteeringWheel);
    EXPECT_EQ(prefs().getInt("Controls", -1), 2);
    // A second panel in the same world has only the stored 2 to go by.
    EXPECT_EQ(addPanel()->layout(), Layout::SteeringWheel);
}

TEST_F(ControlPanelTest, WithoutATouchScreenTheLayoutShowsAtTheFirstTouchOrWhenAskedFor) {
    VehicleControlPanel* panel = addPanel();
    for (const char* name : {"Buttons", "Tilt", "SteeringWheel"}) EXPECT_FALSE(shown(*panel, name)) << name;
    // Stores Tilt as well, which the second half of the test relies on after the change of world.
    panel->selectLayout(Layout::Tilt);
    EXPECT_FALSE(shown(*panel, "Tilt")) << "a stored layout alone shows nothing";
    world().input().noteTouchScreen();
    frames(1);
    EXPECT_TRUE(shown(*panel, "Tilt")) << "the first touch shows it";

    // Forgets the touch screen but not the preferences: the next panel loads Tilt and keeps it
    // hidden until showPanels is called.
    newWorld();  // a desktop again
    car = addTestCar();
    VehicleControlPanel* asked = addPanel();
    EXPECT_FALSE(shown(*asked, "Tilt"));
    asked->showPanels();
    EXPECT_TRUE(shown(*asked, "Tilt")) << "the layout switch shows it";
    EXPECT_FALSE(shown(*asked, "Buttons"));
}

TEST_F(ControlPanelTest, UnknownStoredLayoutFallsBackToButtons) {
    // Written before the panel is made, because the stored value is read as the panel starts.
    prefs().setInt("Controls", 7);
    EXPECT_EQ(addPanel()->layout(), Layout::Buttons);
    EXPECT_TRUE(logged("unknown layout 7"));
}

// One row of the mapping table: press sets the raw input, and the numbers after it are what the
// car must then receive.
struct Mapping {
    const char* name;
    Layout layout;
    std::function<void(InputState&)> press;
    float gas, brake, steer, handbrake;
    bool boost;
};

class ControlMappingTest : public ControlPanelTest, public ::testing::WithParamInterface<Mapping> {};

TEST_P(ControlMappingTest, MapsOntoTheControllerInputs) {
    const Mapping& m = GetParam();
    VehicleControlPanel* panel = addPanel();
    panel->selectLayout(m.layout);
    // The input is set once the panel has started, and the next frame carries it over to the car.
    m.press(world().input());
    frames(1);
    EXPECT_FLOAT_EQ(car->gasInput, m.gas);
    EXPECT_FLOAT_EQ(car->brakeInput, m.brake);
    EXPECT_NEAR(car->steerInput, m.steer, 1e-5f);
    EXPECT_FLOAT_EQ(car->handbrakeInput, m.handbrake);
    EXPECT_EQ(car->boostInput, m.boost);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ControlMappingTest,
    ::testing::Values(
        Mapping{"ArrowsAndSpace", Layout::Buttons,
                [](InputState& in) {
                    in.setKey(Key::Up, true);
                    in.setKey(Key::Left, true);
                    in.setKey(Key::Space, true);
                },
                1.0f, 0.0f, -1.0f, 1.0f, false},
        Mapping{"WasdAndShift", Layout::Buttons,
                [](InputState& in) {
                    in.setKey(Key::S, true);
                    in.setKey(Key::D, true);
                    in.setKey(Key::LeftShift, true);
                },
                0.0f, 1.0f, 1.0f, 0.0f, true},
        Mapping{"GamepadAxes", Layout::Buttons,
                [](InputState& in) {
                    // One signed axis feeds two pedals: -0.4 becomes a brake of 0.4 and no gas.
                    in.setAxis("Vertical", -0.4f);
                    in.setAxis("Horizontal", 0.25f);
                },
                0.0f, 0.4f, 0.25f, 0.0f, false},
        Mapping{"OnScreenButtons", Layout::Buttons,
                [](InputState& in) {
                    in.setButton("Gas", true);
                    in.setButton("Right", true);
                    in.setButton("Handbrake", true);
                    in.setButton("Boost", true);
                },
                1.0f, 0.0f, 1.0f, 1.0f, true},
        Mapping{"TiltIsScaled", Layout::Tilt,
                [](InputState& in) {
                    in.setButton("Brake", true);
                    // Tilt is multiplied by 1.5, so -0.4 steers by -0.6. In the next row 0.9 would
                    // give 1.35 and is held at 1.
                    in.setAxis("Tilt", -0.4f);
                    in.setButton("Left", true);  // not part of the tilt layout
                },
                0.0f, 1.0f, -0.6f, 0.0f, false},
        Mapping{"TiltIsClamped", Layout::Tilt, [](InputState& in) { in.setAxis("Tilt", 0.9f); }, 0.0f, 0.0f, 1.0f,
                0.0f, false},
        Mapping{"SteeringWheel", Layout::SteeringWheel,
                [](InputState& in) {
                    in.setButton("Gas", true);
                    in.setAxis("SteeringWheel", 0.3f);
                },
                1.0f, 0.0f, 0.3f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlPanelTest, ComputerDrivenCarsIgnoreThePlayer) {
    addPanel();
    car->AIController = true;
    // A value that neither a pressed nor a released key would give, so it shows that the panel
    // left the input alone rather than writing 1 or 0.
    car->gasInput = 0.25f;
    world().input().setKey(Key::Up, true);
    world().input().setKey(Key::Right, true);
    frames(2);
    EXPECT_FLOAT_EQ(car->gasInput, 0.25f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
}

}  // namespace
}  // namespace skid
