// Fades a traffic car in after it appears and out before it goes.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/render.h"

namespace skid {

/// A fade runs only while the first renderer is seen by some camera; unseen, it completes at once.
/// Cars of one model share their materials: while see-through, the renderers draw copies of
/// their own, and once fully opaque again the shared ones, so a fade never shows on other cars.
class shaderAlpha : public Behaviour {
public:
    /// Renderers whose material colours take the alpha; the first decides visibility.
    std::vector<Handle<MeshRenderer>> renderObjs;
    /// 0 transparent .. 1 opaque.
    float Alpha = 0.0f;
    /// A fade is running.
    bool canChange = false;
    /// Direction of the fade: true fades out.
    bool isHide = false;
    /// Alpha units per second.
    float speedChange = 5.0f;
    /// A fade-out has finished.
    bool hided = false;
    /// The first fade waits `waitFirst` seconds.
    bool firstWait = false;
    float waitFirst = 0.0f;

    /// Starts a fade out (true) or in (false).
    void SetAlpha(bool IsHide);
    void update() override;

private:
    void writeAlpha();
    /// Swaps each renderer's materials for copies, keeping the shared ones to go back to.
    void ownMaterials();
    void shareMaterialsAgain();

    std::vector<std::vector<std::shared_ptr<Material>>> shared_;
};

}  // namespace skid
