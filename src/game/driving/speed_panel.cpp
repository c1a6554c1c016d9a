/*
 * Each frame takes the current car from the loader, when one is set, and shows its speed and
 * engine revolutions on the dials and in the read-out.
 */
#include "game/driving/speed_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/driving/select_car.h"

namespace skid {

namespace {
// With the default dial, 60 of 240 km/h is a share of 0.25 and an angle of 60 degrees; 300 km/h is
// capped at 240 degrees.
void turnNeedle(Transform& needle, float minAngle, float range, float value, float maxValue) {
    // Capping the share rather than the angle keeps dials that turn towards lower angles right.
    const float share = std::min(value / maxValue, 1.0f);
    const Vec3 angles = needle.localEulerAngles();
    needle.setLocalEulerAngles({angles.x, angles.y, minAngle + share * range});
}
}  // namespace

void SpeedPanel::awake() {
    speedRange_ = maxSpeedAngle - minSpeedAngle;
    revRange_ = maxTachoAngle - minTachoAngle;
}

void SpeedPanel::update() {
    if (moveon) car = moveon->currentCar;
    if (!car) return;
    if (workSpeedometr && speedNeedle) turnNeedle(*speedNeedle, minSpeedAngle, speedRange_, car->speed, maxSpeed);
    if (workTachometr && tachoNeedle) turnNeedle(*tachoNeedle, minTachoAngle, revRange_, car->engineRPM, maxRPM);
    // The absolute value keeps reversing free of a minus sign.
    if (speedText) speedText->text = "<b>" + std::to_string(std::lround(std::fabs(car->speed))) + "</b> km/h";
}

}  // namespace skid
