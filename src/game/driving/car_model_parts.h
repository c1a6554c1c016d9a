// Small components on the car models: the fitted spoiler and the low-profile look.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/render.h"

namespace skid {

/// On the wing of a car model: at start it takes the spoiler chosen in the garage.
class spoilerCar : public Behaviour {
public:
    /// The wing of the last car created, which a free-ride reset fits again.
    static inline Handle<MeshFilter> mesh;

    void awake() override { mesh = getComponent<MeshFilter>(); }
    void start() override { fitChosen(); }
    /// Puts Config::currentSpoiler on the last created wing, when one is chosen.
    static void fitChosen();
};

/// On car bodies: on the low graphics profile it hides the interior and draws the windows plain.
class ChangeShaderColor : public Behaviour {
public:
    std::vector<Handle<GameObject>> interiorObjcts;

    void awake() override;
};

}  // namespace skid
