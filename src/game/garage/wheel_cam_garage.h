// Small components of the garage scene: the close-up cameras' placement per car, the switch
// between car and plane controls and a random texture.
#pragma once

#include <memory>
#include <vector>

#include "platform/render.h"

namespace skid {

/// On a close-up camera: each time it is enabled it moves to the placement of Config::car.
class WheelCamGarage : public Behaviour {
public:
    /// One placement per car id.
    std::vector<Handle<Transform>> pos;

    void onEnable() override;
};

/// Each time it is enabled, shows the car controls and hides the plane controls, or the reverse.
class SelectVehicle : public Behaviour {
public:
    bool isCar = true;
    std::vector<Handle<GameObject>> carControl, planeControl;

    void onEnable() override;
};

/// At start, gives `rend`'s material one of `img` at random.
class randomTexture : public Behaviour {
public:
    Handle<MeshRenderer> rend;
    std::vector<std::shared_ptr<Texture2D>> img;

    void start() override;
};

}  // namespace skid
