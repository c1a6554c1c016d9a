// The game's hooks and the package-wide settings.
#include "platform/vehicle.h"

namespace skid {

namespace {
VehicleHooks defaultHooks;
VehicleHooks* installedHooks = nullptr;
}  // namespace

void setVehicleHooks(VehicleHooks* hooks) { installedHooks = hooks; }
VehicleHooks& vehicleHooks() { return installedHooks ? *installedHooks : defaultHooks; }

VehicleSettings& VehicleSettings::instance() {
    static VehicleSettings settings;
    return settings;
}

ProfileGrip profileGrip(HandlingProfile profile) {
    ProfileGrip grip;
    switch (profile) {
        case HandlingProfile::Drift:
            // The rear lets go first and keeps sliding: easy to start and hold a drift.
            grip.front = 1.0f;
            grip.rear = 0.88f;
            grip.slide = 1.1f;
            grip.handbrake = 0.45f;
            break;
        case HandlingProfile::Racing:
            grip.front = 1.1f;
            grip.rear = 1.1f;
            grip.slide = 1.0f;
            grip.handbrake = 0.6f;
            break;
    }
    return grip;
}

}  // namespace skid
