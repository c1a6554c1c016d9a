/*
 * Independent camera helpers that share no state with each other, apart from the main camera
 * lookup. Several depend on frame order: the sky camera copies the scene cameras in the late
 * update, and the map wrap moves vehicle and camera within one update so that their relative
 * position survives.
 */
#include "game/driving/map_cameras.h"

#include <cmath>

#include "game/state/config.h"
#include "platform/debug.h"

namespace skid {

Camera* mainCamera() {
    for (GameObject* go : GameObject::findGameObjectsWithTag("MainCamera"))
        if (auto* cam = go->getComponent<Camera>(); cam && cam->enabled()) return cam;
    return nullptr;
}

void LimitRenderDistance::start() {
    Camera* cam = SelfCamera ? SelfCamera.get() : getComponent<Camera>();
    if (!cam) {
        Debug::logError("LimitRenderDistance was not attached to a camera!");
        return;
    }
    std::array<float, Camera::kLayerCount> distances{};
    // Names and distances pair up by index. At most the first two pairs are used, fewer if either
    // list is shorter, and the remaining layers stay at 0.
    for (std::size_t i = 0; i < 2 && i < RenderLimitData.size() && i < renderDist.size(); ++i) {
        const int layer = layers::nameToLayer(RenderLimitData[i].LayerName);
        // A negative result must not reach the array as an index, so an unknown name is logged and
        // skipped.
        if (layer < 0) {
            Debug::logWarning("LimitRenderDistance: no layer named \"" + RenderLimitData[i].LayerName + "\"");
            continue;
        }
        distances[static_cast<std::size_t>(layer)] = renderDist[i];
    }
    cam->layerCullDistances = distances;
    cam->farClip = Config::lowTier ? kLowTierFarClip : kFarClip;
}

void RealSky::awake() {
    if (cameras.empty()) Debug::logWarning("No cameras are attached to RealSky! Disabling RealSky..");
    gameObject().setLayer(skyBoxLayer);
    GameObject* sky = GameObject::create("SkyboxCamera");
    sky->transform().setPosition(transform().position());
    sky->transform().setParent(&transform());
    auto* cam = sky->addComponent<Camera>();
    cam->depth = -10.0f;
    cam->clearFlags = CameraClear::SolidColor;
    // The mask has just the sky layer's bit, 1 << 8 = 256 by default, which is why this object was
    // moved to that layer above.
    cam->cullingMask = 1u << skyBoxLayer;
    skyCamera = sky;
    skyCam = cam;
    // Scene cameras clear depth alone, so the sky drawn before them at depth -10 stays visible
    // behind the scene.
    for (auto& c : cameras)
        if (c) c->clearFlags = CameraClear::DepthOnly;
}

void RealSky::lateUpdate() {
    if (!skyCam) return;
    for (auto& c : cameras) {
        if (!c || !c->isActiveAndEnabled()) continue;
        // Rotation and field of view are copied but not position, so driving does not bring the
        // sky closer. With several active cameras the last in the list decides.
        skyCam->transform().setRotation(c->transform().rotation());
        skyCam->fieldOfView = c->fieldOfView;
    }
}

void copyFieldOfView::update() {
    if (cam && target) cam->fieldOfView = target->fieldOfView;
}

void LookAtCamera::start() {
    if (!lookCamera) lookCamera = mainCamera();
    if (lookOnlyOnAwake) face();
}

void LookAtCamera::update() {
    if (!lookOnlyOnAwake) face();
}

void LookAtCamera::face() {
    if (lookCamera) transform().lookAt(lookCamera->transform().position());
}

void shadowPlayer::update() {
    if (!player || !rend) return;
    const Vec3 p = player->transform().position();
    if (p.y > maxY) {
        rend->setEnabled(true);
        // The shadow follows x and z at a fixed height, whatever the player's own height is.
        rend->transform().setPosition({p.x, kShadowHeight, p.z});
    } else {
        rend->setEnabled(false);
    }
}

void EndlessMap::update() {
    if (!vehicle) return;
    Transform& car = vehicle->transform();
    const Vec3 p = car.position();
    const bool outside = std::fabs(p.x) > MaxRange || std::fabs(p.z) > MaxRange;
    if (!outside) {
        handled_ = false;
        return;
    }
    // One wrap per exit. The mirrored point is just as far out: (1001, 200) becomes (-1001, -200),
    // still beyond 1000, so without the flag the car would flip back every frame until it drove
    // inside.
    if (handled_) return;
    handled_ = true;
    lastPosition_ = p;
    // A marker under the car keeps the camera's place relative to it across the jump.
    GameObject* marker = GameObject::create("POS");
    marker->transform().setParent(&car);
    // Set after parenting, so the marker holds the camera's offset in the car's space and travels
    // with it when the car is moved below.
    if (cameraObject) marker->transform().setPosition(cameraObject->transform().position());
    car.setPosition({-p.x, p.y, -p.z});
    if (cameraObject) cameraObject->transform().setPosition(marker->transform().position());
    GameObject::destroy(marker);
}

}  // namespace skid
