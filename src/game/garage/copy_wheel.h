// The steering wheel in a car's cabin, seen only from the hood view.
#pragma once

#include "platform/object.h"

namespace skid {

class VehicleCamera;

/// On a car's cabin point: after `wait` seconds it takes the scene's "SteerPrefab" under itself,
/// then shows it only while the follow camera is in its hood view. It stays on the car, so
/// the wheel keeps following the camera's view changes.
class CopyWheel : public Behaviour {
public:
    float wait = 0.0f;  ///< seconds before the wheel is taken; scene value
    bool set = false;
    /// The follow camera; found on the "MainCamera" object at start when left empty.
    Handle<VehicleCamera> cam;

    void start() override;
    void update() override;

private:
    Handle<GameObject> wheel_;
};

}  // namespace skid
