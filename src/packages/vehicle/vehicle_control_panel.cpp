/*
 * Turns keys, axes and on-screen buttons into the pedal, steering, hand-brake and boost inputs of
 * one VehicleController, written afresh on each update. The chosen layout is read from prefs at
 * start and saved by selectLayout; it decides which child panel is active and which extra steering
 * source update adds. A touch screen or a call to showPanels switches the panels on, and nothing
 * here switches them off again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/debug.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/vehicle.h"

namespace skid {

namespace {
struct LayoutPanel {
    VehicleControlPanel::Layout layout;
    const char* child;
};
constexpr LayoutPanel kPanels[] = {
    {VehicleControlPanel::Layout::Buttons, "Buttons"},
    {VehicleControlPanel::Layout::Tilt, "Tilt"},
    {VehicleControlPanel::Layout::SteeringWheel, "SteeringWheel"},
};

float pressed(bool down) { return down ? 1.0f : 0.0f; }
}  // namespace

void VehicleControlPanel::start() {
    const int stored = prefs().getInt(kSettingsKey, 0);
    // Checked before the cast, so a number outside 0..2 falls back to buttons. The bad number
    // stays in prefs until selectLayout writes a new one.
    if (stored < 0 || stored > 2) {
        Debug::logWarning("Controls: unknown layout " + std::to_string(stored) + ", using buttons");
        layout_ = Layout::Buttons;
    } else {
        layout_ = static_cast<Layout>(stored);
    }
    // Or-ed with its old value, so a showPanels call made before start still counts.
    panelsShown_ = panelsShown_ || Input::touchScreen();
    showLayoutPanels();
}

void VehicleControlPanel::showPanels() {
    panelsShown_ = true;
    showLayoutPanels();
}

void VehicleControlPanel::selectLayout(Layout layout) {
    layout_ = layout;
    prefs().setInt(kSettingsKey, static_cast<int>(layout));
    showLayoutPanels();
}

void VehicleControlPanel::showLayoutPanels() {
    for (const LayoutPanel& p : kPanels)
        if (Transform* child = transform().find(p.child))
            child->gameObject().setActive(panelsShown_ && p.layout == layout_);
}

void VehicleControlPanel::update() {
    if (!panelsShown_ && Input::touchScreen()) showPanels();
    VehicleController* car = vehicle.get();
    // An AI car's inputs are left alone, or this panel would overwrite them with an idle driver's
    // zeros.
    if (!car || car->AIController) return;

    // Buttons of hidden layouts are inactive and not found.
    const std::vector<PanelButton*> onScreen = gameObject().getComponentsInChildren<PanelButton>();
    const auto button = [&](const std::string& name) {
        return Input::getButton(name) || std::any_of(onScreen.begin(), onScreen.end(), [&](const PanelButton* b) {
                   return b->held() && b->input == name;
               });
    };

    const float vertical = Input::getAxis("Vertical");
    // One axis serves both pedals: -0.6 gives gas 0 and brake 0.6.
    float gas = std::max(vertical, 0.0f);
    float brake = std::max(-vertical, 0.0f);
    float steer = Input::getAxis("Horizontal");
    // Pedals take the strongest source, not the sum: axis 0.4 with W held gives 1.
    gas = std::max({gas, pressed(Input::getKey(Key::Up) || Input::getKey(Key::W)), pressed(button("Gas"))});
    brake = std::max({brake, pressed(Input::getKey(Key::Down) || Input::getKey(Key::S)), pressed(button("Brake"))});
    // Steering sources add up, so left and right held together cancel out. Axis, key and button
    // may reach 3, hence the clamp to -1..1 below.
    steer += pressed(Input::getKey(Key::Right) || Input::getKey(Key::D)) -
             pressed(Input::getKey(Key::Left) || Input::getKey(Key::A));

    switch (layout_) {
        case Layout::Buttons:
            steer += pressed(button("Right")) - pressed(button("Left"));
            break;
        case Layout::Tilt:
            steer += Input::getAxis("Tilt") * tiltSensitivity;
            break;
        case Layout::SteeringWheel:
            steer += Input::getAxis("SteeringWheel");
            break;
    }

    car->gasInput = mathf::clamp01(gas);
    car->brakeInput = mathf::clamp01(brake);
    car->steerInput = mathf::clamp(steer, -1.0f, 1.0f);
    car->handbrakeInput = pressed(Input::getKey(Key::Space) || button("Handbrake"));
    car->boostInput = Input::getKey(Key::LeftShift) || button("Boost");
}

}  // namespace skid
