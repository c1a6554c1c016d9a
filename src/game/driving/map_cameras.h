// The map's camera helpers: render distances, the sky camera, field-of-view copiers,
// billboards, the blob shadow and the wrap-around of endless maps.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/render.h"

namespace skid {

/// The first enabled camera tagged "MainCamera", or null.
Camera* mainCamera();

struct LayerRenderLimitData {
    std::string LayerName;
    float RenderDistance = 0.0f;
};

/// Per-layer draw distances on its camera, and the far plane of the quality profile.
class LimitRenderDistance : public Behaviour {
public:
    static constexpr float kLowTierFarClip = 150.0f;
    static constexpr float kFarClip = 1500.0f;

    Handle<Camera> SelfCamera;
    std::vector<float> renderDist;
    std::vector<LayerRenderLimitData> RenderLimitData;

    void start() override;
};

/// Draws the sky box from a camera of its own behind the scene cameras, turned like them.
class RealSky : public Behaviour {
public:
    std::vector<Handle<Camera>> cameras;
    int skyBoxLayer = 8;
    Handle<GameObject> skyCamera;
    Handle<Camera> skyCam;

    void awake() override;
    void lateUpdate() override;
};

/// Keeps `cam`'s field of view equal to its target's.
class copyFieldOfView : public Behaviour {
public:
    Handle<Camera> cam;
    Handle<Camera> target;
    void update() override;
};

/// The background camera's copy of the main view's field of view.
class backgroundCamera : public copyFieldOfView {};

/// Turns its object to face a camera (the main camera unless one is set).
class LookAtCamera : public Behaviour {
public:
    Handle<Camera> lookCamera;
    bool lookOnlyOnAwake = false;

    void start() override;
    void update() override;

private:
    void face();
};

/// A blob shadow under the player, shown only while the player is above `maxY`.
class shadowPlayer : public Behaviour {
public:
    static constexpr float kShadowHeight = -8.1f;
    Handle<GameObject> player;
    Handle<MeshRenderer> rend;
    float maxY = 0.0f;

    void update() override;
};

/// Wraps a vehicle that leaves the square of +-MaxRange to the opposite side, carrying the
/// camera along so the view does not jump.
class EndlessMap : public Behaviour {
public:
    Handle<GameObject> vehicle;
    Handle<GameObject> cameraObject;
    float MaxRange = 1000.0f;

    void update() override;
    bool wrapped() const { return handled_; }

private:
    bool handled_ = false;
    Vec3 lastPosition_;
};

}  // namespace skid
