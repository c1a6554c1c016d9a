// Headless maps for the stunt controls: a camera rig carrying the controls as the map builders
// add them (with the map's swipe recogniser and its gate), catalogue cars and scripted drags.
#pragma once

#include "content/audio/sounds.h"
#include "content/cars/cars.h"
#include "content/world/tutorial_set.h"
#include "game/driving/driving_fixture.h"
#include "game/state/sfx_play.h"
#include "game/stunts/example_scene.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/swipe.h"

namespace skid::testing {

class StuntControlsTest : public DrivingTest {
protected:
    StuntControlsTest() { content::registerSoundEffects(); }

    /// The gameplay camera at `position` looking along `rotation`, given the stunt controls the
    /// way the map builders give them, and an effects player. Call inside a build.
    ExampleScene* cameraRig(Vec3 position, Quat rotation, float forceRot = 100.0f, SelectCar* loader = nullptr) {
        GameObject* camera = GameObject::create("Main Camera");
        camera->transform().setPositionAndRotation(position, rotation);
        camera->addComponent<Camera>();
        GameObject* sound = GameObject::create("sfxPlay");
        speaker = sound->addComponent<AudioSource>();
        content::StuntControlValues values;
        values.swipeTorque = forceRot;
        values.minSwipePixels = 50.0f;
        ExampleScene* stunts = content::addStuntControls(*camera, loader, sound->addComponent<sfxPlay>(), values);
        recogniser = GameObject::find("SwipeController")->getComponent<SwipeController>();
        return stunts;
    }

    /// Catalogue car 0 as the player drives it. Call inside a build.
    static VehicleController* car(Vec3 position, Quat rotation = Quat::identity()) {
        GameObject* go = content::buildPlayerCar(0);
        go->transform().setPositionAndRotation(position, rotation);
        return go->getComponent<VehicleController>();
    }
    static void drive(ExampleScene& stunts, VehicleController& c) {
        stunts.car = &c;
        stunts.rigid = c.getComponent<Rigidbody>();
    }
    static GameObject* ground() { return slab("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

    AudioSource* speaker = nullptr;
    SwipeController* recogniser = nullptr;
};

}  // namespace skid::testing
