/*
 * Keeps the label's height in y, which update() raises and writes to the transform each frame, so
 * a height set from elsewhere does not last. The canvas group's alpha falls alongside and decides
 * when the object is destroyed.
 */
#include "game/pickups/add_score.h"

#include "game/state/level_line.h"
#include "platform/random.h"
#include "platform/time.h"

namespace skid {

void addScore::AddScore(float score) {
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
    if (tet) tet->text = std::string("+").append(levelText(score));
}

void addScore::awake() {
    if (tet && !colors.empty()) tet->color = colors[static_cast<std::size_t>(Random::range(0, static_cast<int>(colors.size())))];
    y = startY_ = transform().position().y;
}

void addScore::Restart() {
    y = startY_;
    const Vec3 p = transform().position();
    transform().setPosition({p.x, y, p.z});
    if (cvs) cvs->alpha = 1.0f;
}

void addScore::update() {
    const float dt = Time::deltaTime();
    y += dt * speedMove;
    const Vec3 p = transform().position();
    transform().setPosition({p.x, y, p.z});
    if (!cvs) return;
    // At speedAlpha 1 and frames of 0.25 s, four updates bring alpha to 0 and the fifth destroys
    // the label.
    if (cvs->alpha > 0.0f)
        cvs->alpha -= dt * speedAlpha;
    else
        GameObject::destroy(&gameObject());
}

}  // namespace skid
