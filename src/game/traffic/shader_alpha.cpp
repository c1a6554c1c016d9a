#include "game/traffic/shader_alpha.h"

#include "platform/time.h"

namespace skid {

void shaderAlpha::SetAlpha(bool IsHide) {
    isHide = IsHide;
    canChange = true;
}

void shaderAlpha::update() {
    const float dt = Time::deltaTime();
    if (firstWait) {
        waitFirst -= dt;
        if (waitFirst <= 0.0f) {
            canChange = true;
            firstWait = false;
        }
    }
    if (!canChange) return;
    const MeshRenderer* first = renderObjs.empty() ? nullptr : renderObjs.front().get();
    const bool seen = first && first->isVisible();
    if (isHide) {
        if (seen && Alpha > 0.0f) Alpha -= dt * speedChange;
        if (!seen || Alpha <= 0.0f) {
            Alpha = 0.0f;
            canChange = false;
            hided = true;
        }
    } else {
        if (seen && Alpha < 1.0f) Alpha += dt * speedChange;
        if (!seen || Alpha >= 1.0f) {
            Alpha = 1.0f;
            canChange = false;
        }
    }
    writeAlpha();
}

void shaderAlpha::writeAlpha() {
    for (const Handle<MeshRenderer>& r : renderObjs) {
        if (!r) continue;
        for (const auto& material : r->materials) {
            if (!material) continue;
            Color c = material->color();
            c.a = Alpha;
            material->setColor(c);
        }
    }
}

}  // namespace skid
