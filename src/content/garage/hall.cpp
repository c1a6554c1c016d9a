/*
 * Builds the garage hall as scene objects: light, room, display cars on stands, the walking figure
 * with its detector, the following camera and a distant showroom. Sizes and places come from
 * HallValues, colours from a local HallLook, and the parts other code needs are returned in Hall.
 * The order matters in places: the camera needs the figure as its target, and the figure's click
 * walking needs the camera as its view. The showroom cars are built separately, on the spot that
 * the hall returns.
 */
#include "content/garage/hall.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/car_profile.h"
#include "content/cars/cars.h"
#include "content/garage/hall_meshes.h"
#include "content/scene_parts.h"
#include "game/garage/color_animations.h"
#include "game/garage/hall_camera.h"
#include "game/garage/stay_in_hall.h"
#include "game/garage/walk_to_click.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

struct HallLook {
    Color floorA = Color::fromBytes(70, 74, 82), floorB = Color::fromBytes(58, 62, 70);
    Color wall = Color::fromBytes(150, 156, 168), trim = Color::fromBytes(255, 170, 0);
    Color ceiling = Color::fromBytes(40, 42, 48), lamp = Color::fromBytes(255, 250, 235);
    Color stand = Color::fromBytes(35, 36, 40), standEdge = Color::fromBytes(0, 170, 255);
    Color mainStand = Color::fromBytes(30, 30, 34), mainEdge = Color::fromBytes(255, 170, 0);
    Color ambient{0.62f, 0.62f, 0.66f};
    Color light = Color::fromBytes(255, 248, 235);
    float lightIntensity = 0.9f;
    Vec3 lightEulerDegrees{65.0f, 30.0f, 0.0f};
};

// The hall's light drifts between neutral, warm and cool by lifting one channel's shadows a
// little; larger lifts read as a coloured haze over the dark floor.
void addLightShift(GameObject& camera) {
    auto* shift = camera.addComponent<ColorAnimations>();
    shift->colorCorrection = camera.addComponent<ColorCurvesEffect>();
    shift->redPresets = {0.0f, 0.025f, 0.05f};
    shift->greenPresets = {0.0f, 0.02f, 0.035f};
    shift->bluePresets = {0.0f, 0.03f, 0.06f};
    // Each triple holds indexes into the three lists above, so its numbers must stay within 0 to
    // 2. Taken as red, green, blue, {2, 1, 0} picks 0.05, 0.02 and 0, a warm tint, and {0, 1, 2}
    // picks 0, 0.02 and 0.06, a cool one.
    shift->presetCollect = {{0, 0, 0}, {2, 1, 0}, {1, 1, 1}, {0, 1, 2}, {1, 0, 1}};
    shift->speedChange = 4.0f;
    shift->enableChanging = true;
}

// Takes the mesh by value and moves it into shared ownership. The material is named after the
// object as it is called at this moment, so a later rename does not reach it.
void addMesh(GameObject& go, Mesh mesh) {
    go.addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
    go.addComponent<MeshRenderer>()->materials.push_back(std::make_shared<Material>(go.name()));
}

void addLight(const HallLook& look) {
    GameObject* lamp = GameObject::create("HallLight");
    lamp->transform().setRotation(Quat::euler(look.lightEulerDegrees));
    auto* light = lamp->addComponent<Light>();
    light->color = look.light;
    light->intensity = look.lightIntensity;
    auto* settings = lamp->addComponent<RenderSettings>();
    settings->ambientLight = look.ambient;
}

/// The display car of `id` on a stand at `spot`, facing `yawDegrees`.
Transform* displayCar(int id, Vec3 spot, float yawDegrees, bool main, const HallValues& v, const HallLook& look) {
    // Names count from 1 while ids count from 0: id 0 stands on "Stand1" as "Car1".
    GameObject* stand = GameObject::create("Stand" + std::to_string(id + 1));
    stand->transform().setPosition(spot);
    addMesh(*stand, main ? standMesh(3.8f, 6.0f, v.standHeightM, look.mainStand, look.mainEdge)
                         : standMesh(3.0f, 5.4f, v.standHeightM, look.stand, look.standEdge));

    GameObject* car = buildCar(id);
    // The name has to be set before the trigger object is made below, which copies it.
    car->setName("Car" + std::to_string(id + 1));
    car->setTag("Car");
    // The car is lifted by the stand's height so that it rests on top of it. Only the car is
    // turned; the stand stays square to the hall.
    car->transform().setPositionAndRotation(spot + Vec3{0.0f, v.standHeightM, 0.0f}, Quat::euler(0.0f, yawDegrees, 0.0f));
    const BodySize& body = carProfile(id).body;
    // The trigger has an object of its own, named and tagged as the car, so paint mode can take
    // it out of the way of touches on the body.
    GameObject* check = child(car->name(), car->transform());
    check->setTag("Car");
    auto* trigger = check->addComponent<BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setCenter({0.0f, body.heightM * 0.5f, 0.0f});
    // The margin counts on both sides, hence the doubling: at 0.6 a body 1.8 wide gets a trigger
    // 3.0 wide. The height has no margin, and the centre at half height makes the box start at the
    // car's origin.
    trigger->setSize({body.widthM + 2.0f * v.triggerMarginM, body.heightM, body.lengthM + 2.0f * v.triggerMarginM});
    return &car->transform();
}

GameObject* buildWalker(const HallValues& v) {
    GameObject* walker = walkingFigure("Player");
    walker->transform().setPosition(v.walkerStart);
    auto* bounds = walker->addComponent<StayInHall>();
    // The y of these Vec2 values runs along the hall's z. With half sizes 22 and 17 and a
    // clearance of 1, the figure is kept within 21 and 16 of the centre.
    const Vec2 inner{v.halfSizeM.x - v.wallClearanceM, v.halfSizeM.y - v.wallClearanceM};
    bounds->minXZ = {-inner.x, -inner.y};
    bounds->maxXZ = inner;
    return walker;
}

}  // namespace

Hall buildHall(const HallValues& v, int mainCar) {
    const HallLook look;
    addLight(look);
    GameObject* room = GameObject::create("Hall");
    addMesh(*room, hallMesh(v.halfSizeM, v.wallHeightM, v.tileM,
                            {look.floorA, look.floorB, look.wall, look.trim, look.ceiling, look.lamp}));
    // The lamp stands in for the hall's ceiling lights: the roof must not shade the floor.
    room->getComponent<MeshRenderer>()->castShadows = false;

    // The main car on the main spot; the others fill the back row, then the front row, by id.
    std::vector<Vec3> spots;
    // Eight places here and seven below, with the main spot, make room for sixteen cars; more
    // regular cars would index past the end of the list. The starting x values centre the rows for
    // a spacing of 5 (-17.5 to 17.5 and -15 to 15), so a new spacing needs new starts.
    for (int i = 0; i < 8; ++i) spots.push_back({-17.5f + v.standSpacingM * i, 0.0f, v.backRowZ});
    for (int i = 0; i < 7; ++i) spots.push_back({-15.0f + v.standSpacingM * i, 0.0f, v.frontRowZ});
    Hall hall;
    int row = 0;
    for (int id = 0; id < kRegularCarCount; ++id) {
        // Clamping guarantees exactly one main car whatever id comes in: -1 gives car 0, and a too
        // large id gives the last one.
        const bool main = id == std::clamp(mainCar, 0, kRegularCarCount - 1);
        // The row index advances only for cars off the main spot, so the main car leaves no gap:
        // with main car 3, id 4 takes place 3.
        const Vec3 spot = main ? v.mainSpot : spots[row++];
        // Cars at positive z turn to face the front row, and the others face back at them.
        const float yaw = main ? 200.0f : (spot.z > 0.0f ? 180.0f : 0.0f);
        // Pushed in id order, so a car's index in the list is its id.
        hall.displayCars.push_back(displayCar(id, spot, yaw, main, v, look));
    }

    hall.walker = buildWalker(v);
    hall.detector = child("CarDetector", hall.walker->transform());
    // Pointer rays have to pass through the detector, which moves about with the figure in front
    // of the cars.
    hall.detector->setLayer(layers::kIgnoreRaycast);
    auto* feel = hall.detector->addComponent<SphereCollider>();
    feel->setIsTrigger(true);
    // The sphere sits ahead of the figure at body height and reaches 1.0 forward, so a car is felt
    // when the figure walks up to it.
    feel->setCenter({0.0f, 0.9f, 0.4f});
    feel->setRadius(0.6f);

    hall.camera = GameObject::create("HallCamera");
    hall.camera->setTag("MainCamera");
    auto* camera = hall.camera->addComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = look.ceiling;
    // Covers the hall from end to end, about 56 corner to corner, yet stops short of the showroom
    // 200 away.
    camera->farClip = 120.0f;
    hall.camera->addComponent<HallCamera>()->target = &hall.walker->transform();
    addLightShift(*hall.camera);
    hall.walker->addComponent<WalkToClick>()->view = camera;

    GameObject* showroom = GameObject::create("Showroom");
    showroom->transform().setPosition(v.showroomSpot);
    addMesh(*showroom, showroomMesh({look.mainStand, look.mainEdge, look.wall, look.floorB}));
    // This height must match the platform's top, which showroomMesh fixes at 0.25, or the car
    // would float or sink.
    hall.showroomSpot = &child("ShowroomSpot", showroom->transform(), {0.0f, v.standHeightM, 0.0f})->transform();
    return hall;
}

// All cars share one spot and would overlap if shown together, so each starts inactive. The list
// is in id order and covers every car id, beyond the regular ones in the hall.
std::vector<GameObject*> buildShowroomCars(Transform& spot) {
    std::vector<GameObject*> cars;
    for (int id = 0; id < kCarCount; ++id) {
        GameObject* car = buildCar(id);
        car->transform().setParent(&spot, false);
        car->transform().setLocalEulerAngles({0.0f, 215.0f, 0.0f});
        car->setActive(false);
        cars.push_back(car);
    }
    return cars;
}

}  // namespace skid::content
