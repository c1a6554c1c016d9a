// The car templates "car0".."car18" and the preset skins "scar0".."scar15".
#pragma once

#include <memory>

#include "content/cars/wheel_meshes.h"
#include "platform/object.h"
#include "platform/render.h"

namespace skid::content {

/// Registers the car templates and the preset skins with the running world.
void registerCars();

/// Builds car `id` in the current scene, as its template does: "Chassis" (body, lights, nitro
/// exhausts), the wing "SPOILER" (regular cars), "CAR_WHEELS" (tyres with a "Disc" at child 0)
/// and empty "Wheel Colliders". The four discs share one material: the garage paints them together.
GameObject* buildCar(int id, WheelDetail wheels = WheelDetail::Full);

struct CarProfile;
/// Makes a built car tree drivable: rigid body, body box, four raycast wheels and the controller,
/// tuned from `profile`. Call before the tree awakes.
void equipCarPhysics(GameObject& car, const CarProfile& profile);

/// The player's car `id` as its template "car<id>" makes it: built, drivable, tagged "Player",
/// marked as the player's own car and able to right itself.
GameObject* buildPlayerCar(int id);

/// The scene's steering wheel "SteerPrefab": a render-only rim, spokes and hub, facing -z. A
/// player car's cabin point takes it under itself and shows it in the hood view.
GameObject* buildSteerPrefab();

/// The preset livery of car `id`: 256 x 256, laid out to the body unwrap, the same every time;
/// painted when its pixels are first read.
std::shared_ptr<Texture2D> makeCarSkin(int id);

}  // namespace skid::content
