/*
 * Moves one alpha value toward 0 or 1 frame by frame and writes it into the colours of a car's
 * renderers. SetAlpha picks the direction and arms canChange; update steps the value, ends the
 * fade at the limit and hands over to writeAlpha. Below 1 that works on material copies, and at 1
 * it puts the kept originals back.
 */
#include "game/traffic/shader_alpha.h"

#include "platform/time.h"

namespace skid {

// Alpha stays as it stands, so a fade turned round halfway goes on from there: from 0.4 at speed
// 5, fading out takes 0.08 s.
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
        // Landing on exactly 1 makes writeAlpha give the shared materials back in this same frame.
        if (!seen || Alpha >= 1.0f) {
            Alpha = 1.0f;
            canChange = false;
        }
    }
    writeAlpha();
}

void shaderAlpha::writeAlpha() {
    if (Alpha >= 1.0f) {
        shareMaterialsAgain();
        return;
    }
    ownMaterials();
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

void shaderAlpha::ownMaterials() {
    // A filled list means the renderers already hold copies; copying again would keep those copies
    // as the originals.
    if (!shared_.empty()) return;
    shared_.resize(renderObjs.size());
    for (std::size_t i = 0; i < renderObjs.size(); ++i) {
        MeshRenderer* r = renderObjs[i].get();
        if (!r) continue;
        shared_[i] = r->materials;
        for (auto& material : r->materials)
            if (material) material = std::make_shared<Material>(*material);
    }
}

void shaderAlpha::shareMaterialsAgain() {
    // What a copy took on meanwhile is dropped with it: a lamp's glow is written again every frame.
    for (std::size_t i = 0; i < shared_.size() && i < renderObjs.size(); ++i)
        if (MeshRenderer* r = renderObjs[i].get()) r->materials = shared_[i];
    shared_.clear();
}

}  // namespace skid
