// The switch between the driving-control layouts.
#include "driving_fixture.h"
#include "game/driving/change_controls.h"
#include "platform/store.h"

namespace skid {
namespace {

using Layout = VehicleControlPanel::Layout;

// Builds a control switch, three layout objects and a control panel, then checks that one layout
// number shows up everywhere it should: in the switch's fields, the active objects, the panel and
// the stored preference. Cases set the preference and Config::freeRide before addSwitch(), because
// the starting layout and nitro position are expected to follow them. addSwitch() replaces the
// fixture's pointers, so the checks look at the newest set of objects.
class ControlsTest : public testing::DrivingTest {
protected:
    const Vec3 pos1{-300, 80, 0}, pos2{120, 260, 0};

    /// The switch is created before the panel, so it cannot rely on the panel having loaded.
    changeControls* addSwitch() {
        changeControls* sw = nullptr;
        world().build([&] {
            tilt = GameObject::create("tilt");
            buttons = GameObject::create("buttons");
            wheel = GameObject::create("wheel");
            nitroButton = GameObject::create("nitro");
            // This spot equals neither pos1 nor pos2, so a nitro button still standing here has
            // not been moved by the switch.
            nitroButton->transform().setLocalPosition({7, 7, 0});
            sw = GameObject::create("switch")->addComponent<changeControls>();
            panel = GameObject::create("panel")->addComponent<VehicleControlPanel>();
            sw->tiltControls = tilt;
            sw->butControls = buttons;
            sw->wheelControls = wheel;
            sw->controls = panel;
            sw->nitro = nitroButton;
            sw->pos1 = pos1;
            sw->pos2 = pos2;
        });
        frames(1);
        return sw;
    }
    void expectLayout(const changeControls& sw, int type) {
        EXPECT_EQ(sw.controlsType, type);
        EXPECT_EQ(buttons->activeSelf(), type == 0);
        EXPECT_EQ(tilt->activeSelf(), type == 1);
        EXPECT_EQ(wheel->activeSelf(), type == 2);
        EXPECT_EQ(sw.controlTilit, type == 1);
        EXPECT_EQ(sw.controlWheel, type == 2);
        // The cast relies on the panel's Layout values using the switch's numbers: 0 buttons, 1
        // tilt, 2 wheel.
        EXPECT_EQ(panel->layout(), static_cast<Layout>(type));
        // The fallback of -1 matches no layout, so a preference that was never written fails for
        // every type.
        EXPECT_EQ(prefs().getInt("Controls", -1), type);
    }
    Vec3 nitroAt() const { return nitroButton->transform().localPosition(); }

    GameObject *tilt = nullptr, *buttons = nullptr, *wheel = nullptr, *nitroButton = nullptr;
    VehicleControlPanel* panel = nullptr;
};

TEST_F(ControlsTest, StartsWithTheStoredLayoutAndPutsTheNitroBesideTheWheelInFreeRide) {
    struct Case {
        int stored;
        int type;
        bool freeRide;
        Vec3 nitro;
    };
    const Vec3 untouched{7, 7, 0};
    // The stored 7 is out of range and must fall back to layout 0, with the preference rewritten
    // to 0 as well.
    for (const Case c : {Case{0, 0, true, untouched}, Case{1, 1, true, untouched}, Case{2, 2, true, pos2},
                         Case{2, 2, false, untouched}, Case{7, 0, true, untouched}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.freeRide ? ", free ride" : ", race"));
        prefs().setInt("Controls", c.stored);
        Config::freeRide = c.freeRide;
        changeControls* sw = addSwitch();
        expectLayout(*sw, c.type);
        EXPECT_EQ(nitroAt(), c.nitro);
    }
}

TEST_F(ControlsTest, TheLayoutButtonCyclesAndMovesTheNitroOnlyInFreeRide) {
    for (const bool freeRide : {true, false}) {
        SCOPED_TRACE(freeRide ? "free ride" : "race");
        Config::freeRide = freeRide;
        prefs().setInt("Controls", 0);
        changeControls* sw = addSwitch();
        struct Step {
            int type;
            Vec3 nitro;
        };
        // From 0 the presses give 1, 2, 0, 1, which covers the wrap. Unlike at the start, layouts
        // 0 and 1 do move the nitro in free ride, back to pos1.
        for (const Step s : {Step{1, pos1}, Step{2, pos2}, Step{0, pos1}, Step{1, pos1}}) {
            sw->ChangeControls();
            expectLayout(*sw, s.type);
            EXPECT_EQ(nitroAt(), freeRide ? s.nitro : Vec3(7, 7, 0));
        }
    }
}

}  // namespace
}  // namespace skid
