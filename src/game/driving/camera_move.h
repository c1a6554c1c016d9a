// A general-purpose follow camera: classic chase view with collision pull-in, an interior view
// from an anchor on the target, and a free view that watches the target from random spots.
#pragma once

#include "platform/object.h"
#include "platform/render.h"

namespace skid {

class CameraMove : public Behaviour {
public:
    /// ModeAngle values.
    static constexpr int kClassic = 0, kInterior = 1, kFree = 2;
    static constexpr float kNearClip = 0.65f;
    static constexpr float kInteriorNearClip = 0.1f;
    static constexpr float kFieldOfView = 60.0f;
    /// Yaw offset the view starts with, so it swings in behind the target.
    static constexpr float kStartYawOffset = 80.0f;
    /// Return of the view offset: smoothing time (s), top rate (degrees/s), snap threshold.
    static constexpr float kReturnSmoothTime = 0.6f, kReturnMaxSpeed = 80.0f, kReturnSnap = 0.1f;
    /// Free view: a new spot beyond this |dx| + |dz| from the target, fov falloff distance.
    static constexpr float kFreeRespotDistance = 260.0f, kFreeZoomDistance = 180.0f;

    // --- scene values ---
    bool isWork = true;
    /// The object to follow; taken as `target` at start.
    Handle<GameObject> myAircraft;
    /// Eye point of the interior view, on the target.
    Handle<GameObject> interiorPoint;
    /// Camera whose near plane and field of view are set; the main camera when unset.
    Handle<Camera> cam;
    float DistanceDefault = 9.0f;
    /// Elevation of the chase view above the target, degrees.
    float AngleDefault = 19.0f;
    /// Look point above the target, m.
    float UpDefault = 3.0f;
    /// Lowest view pitch offset in the classic view, degrees.
    float minAngle = -22.0f;
    bool DynamicCam = true;
    /// Share of the remaining height and heading gap closed per physics step.
    float heightDamping = 0.1f;
    float rotationDamping = 0.13f;
    /// Rate the camera moves back out after a pull-in, m/s.
    float dezoom = 2.5f;
    float radiusCam = 0.6f;
    /// What pulls the camera in: layers 4 and 9.
    int layerMask = 528;
    bool isRetourAngleNormal = true;
    /// The view offset is away from home; set by setRotate, cleared once it is back.
    bool isRotation = true;
    /// The chase view tilts with the target's pitch.
    bool isFollowPitch = false;
    int ModeAngle = kClassic;

    // --- state ---
    Handle<GameObject> target;
    /// Full chase distance, m; the camera sits closer while something is in the way.
    float distance = 9.0f;
    /// Distance from the look point the camera sits at now, m.
    float zoomDistance = 9.0f;
    /// Player's view offset, Euler degrees.
    Vec3 rotateView;
    float currentHeight = 0.0f;
    float currentRotationAngle = 0.0f;
    Vec3 lookPoint;
    Vec3 homePosition;

    /// Adds to the view offset (degrees).
    void setRotate(float x, float y, float z);
    void setResetView(bool returnToNormal) { isRetourAngleNormal = returnToNormal; }
    void ChangeAngleCam(int mode);
    void SetAngle(float degrees);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void setBackUp(float pitchDegrees);
    Vec3 homeFrom(float yawDegrees) const;
    void easeViewOffset();
    void classicView();
    void interiorView();
    void freeView();
    void pickFreeSpot();
    void setLens(float nearClip);

    /// Unit direction from the look point towards the camera, before the yaw.
    Vec3 backUp_;
    Vec3 returnVelocity_;
    Vec3 freeSpot_;
};

}  // namespace skid
