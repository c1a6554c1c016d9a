/*
 * Keeps a camera on the target in one of three views, picked by ModeAngle. For the chase view the
 * physics step eases a heading and a height towards the target's, and the late update builds the
 * camera position from them, then shortens it along the same line when a sphere cast hits
 * something. Player offsets collect in rotateView and ease back to zero in the chase and interior
 * views; the free view ignores them and holds one spot until the target is far away. Both updates
 * do nothing without a target, which start() takes from myAircraft.
 */
#include "game/driving/camera_move.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/driving/map_cameras.h"
#include "platform/debug.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/time.h"

namespace skid {

namespace {
float randomSign() { return Random::value() < 0.5f ? -1.0f : 1.0f; }

std::string describe(Vec3 v) {
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
    return std::string("(").append(std::to_string(v.x)) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void CameraMove::awake() {
    if (!cam) cam = mainCamera();
    if (!cam) cam = getComponent<Camera>();
    if (cam) cam->nearClip = kNearClip;
}

void CameraMove::start() {
    target = myAircraft;
    setBackUp(0.0f);
    rotateView = {0.0f, kStartYawOffset, 0.0f};
    distance = DistanceDefault;
    zoomDistance = distance;
    freeSpot_ = transform().position();
    if (!target) return;
    const float yaw = target->transform().eulerAngles().y;
    // Seeds the heading and height from the target as it stands, so the first physics step has no
    // stale gap to close.
    lookPoint = target->transform().position() + Vec3::up() * UpDefault;
    homePosition = homeFrom(yaw);
    currentHeight = homePosition.y;
    currentRotationAngle = yaw;
}

void CameraMove::setBackUp(float pitchDegrees) {
    // The sine is set against a fixed length of 1 and then normalised: 19 degrees gives (0, 0.326,
    // -1), a slope of about 18 degrees, and no angle gets steeper than 45.
    backUp_ = Vec3(0.0f, std::sin((pitchDegrees + AngleDefault) * kDeg2Rad), -1.0f).normalized();
}

Vec3 CameraMove::homeFrom(float yawDegrees) const {
    const Quat turn = Quat::euler(rotateView.x, yawDegrees + rotateView.y, rotateView.z);
    return lookPoint + turn * backUp_ * distance;
}

void CameraMove::fixedUpdate() {
    // The eased heading and height stand still during the other views, so with DynamicCam a return
    // to the chase view eases on from where it left off.
    if (!isWork || !target || ModeAngle != kClassic) return;
    const Transform& t = target->transform();
    lookPoint = t.position() + Vec3::up() * UpDefault;
    homePosition = homeFrom(currentRotationAngle);
    const float yaw = t.eulerAngles().y;
    if (DynamicCam) {
        // Headings wrap at 360, so a plain lerp would swing the long way round. From 350 to 10 the
        // gap is 20 degrees, and a share of 0.13 moves it 2.6, to 352.6.
        currentRotationAngle = mathf::lerpAngle(currentRotationAngle, yaw, rotationDamping);
        currentHeight = mathf::lerp(currentHeight, homePosition.y, heightDamping);
    } else {
        currentRotationAngle = yaw;
        currentHeight = homePosition.y;
    }
}

void CameraMove::lateUpdate() {
    if (!isWork || !target) return;
    switch (ModeAngle) {
        case kClassic: classicView(); break;
        case kInterior: interiorView(); break;
        case kFree: freeView(); break;
        default: break;
    }
}

void CameraMove::easeViewOffset() {
    if (!isRetourAngleNormal || !isRotation) return;
    rotateView = Vec3::smoothDamp(rotateView, Vec3::zero(), returnVelocity_, kReturnSmoothTime, Time::deltaTime(),
                                  kReturnMaxSpeed);
    // Smoothing only creeps up on zero, so a remainder below 0.1 degrees on all three axes ends
    // the return. Clearing the velocity keeps the next return from starting with leftover speed.
    if (std::fabs(rotateView.x) < kReturnSnap && std::fabs(rotateView.y) < kReturnSnap &&
        std::fabs(rotateView.z) < kReturnSnap) {
        rotateView = Vec3::zero();
        returnVelocity_ = Vec3::zero();
        isRotation = false;
    }
}

void CameraMove::classicView() {
    easeViewOffset();
    if (isFollowPitch) setBackUp(target->transform().eulerAngles().x);
    // Taken again each frame because the target may have moved since the last physics step.
    lookPoint = target->transform().position() + Vec3::up() * UpDefault;
    homePosition = homeFrom(currentRotationAngle);
    // The eased height replaces the computed one, so the line to the camera can be steeper or
    // flatter than backUp_, and `out` has to be derived after this.
    homePosition.y = currentHeight;
    const Vec3 out = (homePosition - lookPoint).normalized();
    const float step = dezoom * Time::deltaTime();
    Transform& self = transform();
    RaycastHit hit;
    if (Physics::sphereCast(lookPoint, radiusCam, out, hit, distance, layerMask)) {
        // In at once so nothing comes between camera and car, out slowly so the view does not pump.
        zoomDistance = hit.distance < zoomDistance ? hit.distance : std::min(hit.distance, zoomDistance + step);
        self.setPosition(lookPoint + out * zoomDistance);
    } else if (zoomDistance < distance) {
        // After a hit at 4 m with a distance of 9, the way back takes (9 - 4) / 2.5 = 2 seconds.
        // The cap makes zoomDistance reach `distance` exactly, which hands over to the branch
        // below.
        zoomDistance = std::min(distance, zoomDistance + step);
        self.setPosition(lookPoint + out * zoomDistance);
    } else {
        self.setPosition(homePosition);
    }
    self.lookAt(lookPoint);
}

void CameraMove::interiorView() {
    easeViewOffset();
    if (!interiorPoint) return;
    const Transform& anchor = interiorPoint->transform();
    Debug::log("interior anchor " + describe(anchor.position()));
    // The offset is multiplied on the right, so it turns about the anchor's own axes and follows
    // the car's tilt.
    transform().setPositionAndRotation(anchor.position(), anchor.rotation() * Quat::euler(rotateView));
}

void CameraMove::freeView() {
    const Vec3 t = target->transform().position();
    const Vec3 p = transform().position();
    if (std::fabs(p.x - t.x) + std::fabs(p.z - t.z) > kFreeRespotDistance) pickFreeSpot();
    if (cam) {
        // The lens narrows with distance: 60 degrees at the target, 34 at 90 m and 8 at 180 m,
        // where the clamp holds it.
        const float zoom = kFieldOfView - 52.0f * (Vec3::distance(freeSpot_, t) / kFreeZoomDistance);
        cam->fieldOfView = mathf::clamp(zoom, 8.0f, kFieldOfView);
    }
    transform().setPosition(freeSpot_);
    transform().lookAt(t);
}

void CameraMove::pickFreeSpot() {
    if (!target) return;
    const Transform& t = target->transform();
    // Height is 5 to 9 m, and the offsets ahead or behind and to either side are 5 to 14 m each,
    // which keeps the spot off the target itself.
    freeSpot_ = t.position() + Vec3::up() * (5.0f + Random::range(0.0f, 4.0f)) +
                t.forward() * (randomSign() * (5.0f + Random::range(0.0f, 9.0f))) +
                t.right() * (randomSign() * (5.0f + Random::range(0.0f, 9.0f)));
}

void CameraMove::setRotate(float x, float y, float z) {
    rotateView += Vec3(x, y, z);
    // Only the lower pitch is bounded, and only in the chase view: -15 followed by -10 gives -25,
    // which is raised to -22.
    if (ModeAngle == kClassic) rotateView.x = std::max(rotateView.x, minAngle);
    isRotation = true;
}

void CameraMove::ChangeAngleCam(int mode) {
    switch (mode) {
        case kFree:
            // Picked on entry, since freeView() would otherwise use the old spot until the target
            // got far from the camera.
            pickFreeSpot();
            setLens(kNearClip);
            break;
        case kInterior: setLens(kInteriorNearClip); break;
        case kClassic: setLens(kNearClip); break;
        default:
            Debug::logWarning("CameraMove: no view mode " + std::to_string(mode));
            return;
    }
    ModeAngle = mode;
}

void CameraMove::setLens(float nearClip) {
    if (!cam) return;
    cam->nearClip = nearClip;
    // Undoes the zoom that the free view may have left on the lens.
    cam->fieldOfView = kFieldOfView;
}

void CameraMove::SetAngle(float degrees) {
    AngleDefault = degrees;
    setBackUp(0.0f);
}

}  // namespace skid
