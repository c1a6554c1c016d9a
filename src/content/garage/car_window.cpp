// The car selection window: the showroom car under its own camera, browsing buttons, the strip
// of boxes for every car, the coin offer and the "#UNIQUE VEHICLE" label.
#include <string>

#include "content/audio/sounds.h"
#include "content/cars/car_profile.h"
#include "content/garage/catalogue.h"
#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/check_car.h"
#include "game/garage/main_menu.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace skid::content {

using namespace garage_ui;

namespace {
// The four box colours are used twice: the locked pair paints the strip while it is built, and all
// four are then copied into the menu.
struct WindowLook {
    Color openCar = Color::fromBytes(255, 170, 0);
    Color openCarUnique = Color::fromBytes(255, 60, 200);
    Color lockCar = Color::fromBytes(70, 80, 100, 200);
    Color lockCarUnique = Color::fromBytes(110, 40, 110, 200);
    Color backdrop = Color::fromBytes(24, 26, 32);
    Vec2 boxSize{46, 26};
    // Distance from one box's centre to the next; boxes 46 wide leave a gap of 10 between them.
    float boxSpacing = 56;
    /// The window's camera, from the showroom spot.
    Vec3 cameraOffset{4.6f, 2.0f, -5.8f};
    Vec3 lookOffset{0.0f, 0.7f, 0.0f};
};
}  // namespace

// `parts.menu`, `parts.canvas` and `hall.showroomSpot` must be set before the call, as they are
// used at once. The camera and the controls hang on one window object, and the menu is handed the
// parts it works with.
void buildCarWindow(GarageParts& parts, const Hall& hall) {
    const Look look;
    const WindowLook w;
    MainMenu& menu = *parts.menu;

    GameObject* window = child("SelectCarUI", *parts.canvas);
    window->addComponent<RectTransform>()->stretch();
    GameObject* camera = GameObject::create("ShowroomCamera");
    // As a child of the window the camera is switched on and off with it. It is placed further
    // down from the showroom spot's position, and lookAt comes last because the direction depends
    // on where the camera stands.
    camera->transform().setParent(&window->transform(), false);
    auto* lens = camera->addComponent<Camera>();
    lens->depth = 1.0f;
    lens->clearFlags = CameraClear::SolidColor;
    lens->backgroundColor = w.backdrop;
    lens->farClip = 60.0f;
    const Vec3 spot = hall.showroomSpot->position();
    camera->transform().setPosition(spot + w.cameraOffset);
    camera->transform().lookAt(spot + w.lookOffset);

    Transform& ui = window->transform();
    label("Title", ui, kTop, {0, -80}, {600, 56}, "SELECT CAR", look.titleSize)->bold = true;
    menu.uniqueVehicle = label("UniqueVehicle", ui, kTop, {0, -132}, {600, 40}, "", look.readoutSize,
                               TextAnchor::MiddleCenter, w.openCarUnique);
    Button* prev = button("Prev", ui, kLeft, {40, 0}, {90, 120}, "<", look.button, menu, &MainMenu::prevCar);
    Button* next = button("Next", ui, kRight, {-40, 0}, {90, 120}, ">", look.button, menu, &MainMenu::NextCar);
    Button* close = button("Close", ui, kBottomRight, {-40, 100}, {230, 64}, "SELECT  [ESC]", look.buyButton, menu,
                           &MainMenu::closeSelectCar);

    GameObject* price = panel("PriceCar", ui, kBottom, {-90, 100}, {230, 64}, look.panel);
    label("Currency", price->transform(), kLeft, {12, 0}, {90, 64}, "COINS", look.buttonSize, TextAnchor::MiddleLeft, look.gold);
    menu.priceCarText = label("Amount", price->transform(), kRight, {-12, 0}, {140, 64}, "0", look.readoutSize,
                              TextAnchor::MiddleRight, look.gold);
    Button* buy = button("UnlockCar", ui, kBottom, {105, 100}, {150, 64}, "BUY", look.buyButton, menu, &MainMenu::BuyCar);
    menu.priceCar = price;
    menu.unlockCar = &buy->gameObject();
    // The price and the buy button start hidden; the menu has just been given both, so it can show
    // them itself.
    price->setActive(false);
    buy->gameObject().setActive(false);

    GameObject* strip = placed("CarStrip", ui, kBottom, {0, 40}, {w.boxSpacing * kCarCount, w.boxSize.y});
    for (int id = 0; id < kCarCount; ++id) {
        // Centre of the box, half a spacing in from its slot's left edge: 28 for id 0, 84 for id
        // 1. Taking off half the box width gives the left edges, 5 and 61.
        const float x = w.boxSpacing * (static_cast<float>(id) + 0.5f);
        GameObject* box = placed("CarBox" + std::to_string(id + 1), strip->transform(), kLeft, {x - w.boxSize.x * 0.5f, 0},
                                 w.boxSize);
        auto* image = box->addComponent<UiImage>();
        // Unique vehicles have the ids from kRegularCarCount up, so their boxes come at the right
        // end of the strip.
        const bool unique = id >= kRegularCarCount;
        image->color = unique ? w.lockCarUnique : w.lockCar;
        image->raycastTarget = false;
        // Added in id order, so the boxes line up with the car ids, while the object names count
        // from 1.
        menu.nCarBox.emplace_back(image);
    }
    label("Keys", ui, kBottom, {0, 8}, {900, 26}, "LEFT / RIGHT browse    RETURN buy    ESC select", 18);

    menu.openCar = w.openCar;
    menu.openCarUnique = w.openCarUnique;
    menu.lockCar = w.lockCar;
    menu.lockCarUnique = w.lockCarUnique;
    for (GameObject* car : buildShowroomCars(*hall.showroomSpot)) menu.playerCar.emplace_back(car);
    menu.selectCar = window;
    window->setActive(false);

    // Each key is tied to a button built above, not to a menu method, so keys and clicks share one
    // set of actions.
    shortcut(*window, Key::Left, "", {prev});
    shortcut(*window, Key::Right, "", {next});
    shortcut(*window, Key::Return, "", {buy});
    shortcut(*window, Key::Escape, "", {close});
}

}  // namespace skid::content
