#include "game/garage/hall_camera.h"

#include <cmath>

#include "platform/time.h"

namespace skid {

void HallCamera::start() {
    if (target) yawDegrees_ = target->eulerAngles().y;
    place();
}

void HallCamera::lateUpdate() {
    if (!target) return;
    // The shorter way round, eased so a turn of the figure does not snap the view.
    float delta = std::fmod(target->eulerAngles().y - yawDegrees_ + 540.0f, 360.0f) - 180.0f;
    const float share = turnSeconds > 0.0f ? 1.0f - std::exp(-Time::deltaTime() / turnSeconds) : 1.0f;
    yawDegrees_ += delta * share;
    place();
}

void HallCamera::place() {
    if (!target) return;
    const Vec3 look = target->position() + Vec3::up() * lookHeightM;
    const Quat orbit = Quat::euler(pitchDegrees, yawDegrees_, 0.0f);
    transform().setPosition(look - orbit * Vec3::forward() * distanceM);
    transform().lookAt(look);
}

}  // namespace skid
