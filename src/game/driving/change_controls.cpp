#include "game/driving/change_controls.h"

#include "game/state/config.h"
#include "platform/store.h"

namespace skid {

namespace {
void show(const Handle<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

/// The layout the panel loads from "Controls". Read from the store itself: the panel loads it
/// only at its start, which may come after ours.
int storedLayout() {
    const int stored = prefs().getInt(VehicleControlPanel::kSettingsKey, 0);
    return stored >= 0 && stored <= 2 ? stored : 0;
}
}  // namespace

void changeControls::awake() {
    controlsType = storedLayout();
    applyLayout();
    if (controlsType == 2) placeNitro();
}

void changeControls::ChangeControls() {
    controlsType = (controlsType + 1) % 3;
    // Asked for, so shown even on a desktop that never saw a touch.
    if (controls) controls->showPanels();
    applyLayout();
    placeNitro();
}

void changeControls::applyLayout() {
    show(tiltControls, controlsType == 1);
    show(butControls, controlsType == 0);
    show(wheelControls, controlsType == 2);
    controlTilit = controlsType == 1;
    controlWheel = controlsType == 2;
    if (controls) controls->selectLayout(static_cast<VehicleControlPanel::Layout>(controlsType));
}

void changeControls::placeNitro() {
    if (!Config::freeRide || !nitro) return;
    nitro->transform().setLocalPosition(controlsType == 2 ? pos2 : pos1);
}

}  // namespace skid
