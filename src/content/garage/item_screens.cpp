/*
 * Builds the garage's item screen and wires it to an itemsMenu, which gets the models, prices,
 * ownership flags, readouts and sounds it works with. The models hang on a stage under the hall
 * camera, while titles, buttons and the offer row sit under the canvas. Buttons and keys lead to
 * the menu's handlers through a handle that is checked first. Screen and stage start hidden, and
 * an entry on the hall's panel swaps that panel for the screen.
 */
#include "content/garage/item_screens.h"

#include <array>
#include <memory>
#include <string>

#include "content/audio/sounds.h"
#include "content/garage/garage_ui.h"
#include "content/meshes/mesh_builder.h"
#include "content/scene_parts.h"
#include "game/garage/items_menu.h"
#include "game/race/car_id.h"
#include "game/state/sfx_play.h"
#include "platform/resources.h"

namespace skid::content {

using namespace garage_ui;

namespace {
/// One item: its name, colour, the half size of its model and its price in stars (0: owned
/// from the start).
struct ItemLook {
    // Also used as the name of the model's object, mesh and material.
    const char* name;
    Color color;
    Vec3 halfSizeM;
    int stars;
};

using Category = std::array<ItemLook, 3>;

// Stars are spent here only; every category's first item comes with the game.
const std::array<Category, itemsMenu::kCategories> kItems{{
    {{{"NITRO CAN", Color::fromBytes(80, 150, 255), {0.15f, 0.35f, 0.15f}, 0},
      {"TURBO KIT", Color::fromBytes(255, 170, 40), {0.35f, 0.2f, 0.25f}, 5},
      {"ROCKET BOOST", Color::fromBytes(230, 60, 60), {0.12f, 0.12f, 0.5f}, 10}}},
    {{{"SPIKE STRIP", Color::fromBytes(200, 200, 210), {0.5f, 0.05f, 0.15f}, 0},
      {"OIL SLICK", Color::fromBytes(60, 60, 70), {0.4f, 0.03f, 0.4f}, 5},
      {"SMOKE SCREEN", Color::fromBytes(170, 170, 170), {0.2f, 0.3f, 0.2f}, 10}}},
    {{{"RAM BUMPER", Color::fromBytes(220, 200, 40), {0.5f, 0.12f, 0.1f}, 0},
      {"SPIKED HUBS", Color::fromBytes(150, 150, 160), {0.25f, 0.25f, 0.08f}, 5},
      {"SHOCK PLATE", Color::fromBytes(120, 220, 255), {0.35f, 0.35f, 0.04f}, 10}}},
}};

// A local offset from the hall camera: slightly below its line of sight and 3.4 ahead, so the
// stage follows wherever the camera goes.
constexpr Vec3 kStageInFrontOfCamera{0.0f, -0.1f, 3.4f};
/// Tipped towards the camera, so the turning model shows its top too.
constexpr float kModelTiltDegrees = 25.0f;

GameObject* itemModel(const ItemLook& item, Transform& parent) {
    GameObject* model = child(item.name, parent);
    model->transform().setLocalEulerAngles({kModelTiltDegrees, 0.0f, 0.0f});
    MeshBuilder b;
    const Vec3 h = item.halfSizeM;
    // The box takes half extents along each axis, so {0.15, 0.35, 0.15} makes a can 0.3 wide and
    // 0.7 high. Its vertices are white, leaving the item's colour to the material.
    b.box({}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}, Color::white());
    model->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(b.build(item.name));
    auto material = std::make_shared<Material>(item.name);
    material->setColor(item.color);
    model->addComponent<MeshRenderer>()->materials.push_back(material);
    // The colour is stored a second time here, apart from the material, so the two must be changed
    // together.
    model->addComponent<IDObj>()->ColorObj = item.color;
    return model;
}
}  // namespace

// Needs the canvas, the hall's panel and the hall camera to be set in `parts` already, since all
// three are dereferenced.
void buildItemMenu(GarageParts& parts) {
    const Look look;
    GameObject* screen = child("ItemUI", *parts.canvas);
    screen->addComponent<RectTransform>()->stretch();
    auto* menu = screen->addComponent<itemsMenu>();
    // The menu receives both its own screen and the hall's panel, the two objects that replace
    // each other on display.
    menu->ITEMUI = screen;
    menu->MENUUI = parts.menuUi;
    menu->sfx = parts.sfx;
    menu->click = Resources::load<AudioClip>(kButtonClickClip);
    menu->buyed = Resources::load<AudioClip>(kLevelUpClip);
    menu->cantBuy = Resources::load<AudioClip>(kHornClip);
    menu->useColors = true;

    // The models stand in front of the hall camera, so the menu needs no camera of its own.
    GameObject* stage = child("ItemStage", parts.hallCamera->transform(), kStageInFrontOfCamera);
    menu->stage = stage;
    // These tables point at the menu's own fields, so one loop can fill all three categories.
    // Their order has to match kItems and the choices made by `c` below: 0 is boosts, 1 traps, 2
    // armour.
    Handle<GameObject>* titles[] = {&menu->primText, &menu->secondText, &menu->meleeText};
    Handle<GameObject>* holders[] = {&menu->primO, &menu->secO, &menu->meleO};
    const char* titleTexts[] = {"BOOSTS", "TRAPS", "ARMOUR"};
    for (int c = 0; c < itemsMenu::kCategories; ++c) {
        GameObject* holder = child(std::string("Category") + std::to_string(c), stage->transform());
        *holders[c] = holder;
        *titles[c] = &label(titleTexts[c], screen->transform(), kTop, {0, -90}, {500, 56}, titleTexts[c], look.titleSize)
                         ->gameObject();
        // Models, ownership and prices are parallel lists: the same index must mean the same item
        // in each. BOOSTS, for example, ends up with owned {true, false, false} and prices {0, 5,
        // 10}.
        auto& models = c == 0 ? menu->primaryWeapons : c == 1 ? menu->secondaryWeapons : menu->meleeWeapons;
        auto& owned = c == 0 ? menu->w1buy : c == 1 ? menu->w2buy : menu->w3buy;
        auto& prices = c == 0 ? menu->pricew1 : c == 1 ? menu->pricew2 : menu->pricew3;
        for (const ItemLook& item : kItems[c]) {
            models.emplace_back(itemModel(item, holder->transform()));
            // Being free is what marks an item as owned from the start; there is no separate flag
            // in the table.
            owned.push_back(item.stars == 0);
            prices.push_back(item.stars);
        }
    }

    Transform& root = screen->transform();
    Handle<itemsMenu> alive(menu);
    // Wraps a handler of the menu as a click listener. The handle is copied into it, so a click
    // after the menu is gone does nothing instead of reaching a dead object.
    const auto call = [alive](void (itemsMenu::*handler)()) {
        return [alive, handler] {
            if (alive) (alive.get()->*handler)();
        };
    };
    // Starts empty because the text depends on the item on view. The arrows at 380 to either side
    // clear the 600 wide label by 35 each.
    menu->nameWeapon = label("Name", root, kBottom, {0, 200}, {600, 56}, "", look.titleSize);
    Button* prev = button("PrevItem", root, kBottom, {-380, 200}, {90, 56}, "<", look.button, call(&itemsMenu::prevWeapon));
    Button* next = button("NextItem", root, kBottom, {380, 200}, {90, 56}, ">", look.button, call(&itemsMenu::nextWeapon));
    Button* prevScreen = button("PrevScreen", root, kTopLeft, {24, -80}, {200, 56}, "< [UP]", look.button,
                                call(&itemsMenu::prevScreen));
    Button* nextScreen = button("NextScreen", root, kTopRight, {-24, -80}, {200, 56}, "[DOWN] >", look.button,
                                call(&itemsMenu::nextScreen));
    // Kept by the menu as objects rather than buttons, which lets it show or hide them whole.
    menu->prevSreenButton = &prevScreen->gameObject();
    menu->nextScreenButton = &nextScreen->gameObject();

    // One row of 420 holds the lock text at the left, the price in the middle and the buy button
    // at the right. The price ends at 270, just where the 150 wide button begins, so widening
    // either makes them overlap.
    GameObject* offer = placed("Offer", root, kBottom, {0, 120}, {420, 60});
    menu->buyImg = offer;
    menu->lockImg = &label("Locked", offer->transform(), kLeft, {0, 0}, {120, 60}, "LOCKED", look.buttonSize,
                          TextAnchor::MiddleLeft, look.gem)->gameObject();
    menu->priceStars = label("Stars", offer->transform(), kCentre, {0, 0}, {120, 60}, "0", look.readoutSize,
                             TextAnchor::MiddleCenter, look.gold);
    Button* buy = button("Buy", offer->transform(), kRight, {0, 0}, {150, 60}, "BUY", look.buyButton,
                         call(&itemsMenu::buyWeapon));
    // The button is handed over separately from the row around it, so it can be hidden while the
    // row stays.
    menu->unlockImg = &buy->gameObject();

    // Centred at the same height as the offer row, so the two would cover each other if both were
    // shown.
    GameObject* random = placed("RandomEquip", root, kBottom, {0, 120}, {300, 50});
    auto* toggle = random->addComponent<Toggle>();
    auto* box = random->addComponent<UiImage>();
    box->color = look.button;
    // The toggle needs a graphic of its own to be drawn and pressed, which is the box on the same
    // object.
    toggle->targetGraphic = box;
    label("Label", random->transform(), kCentre, {}, {300, 50}, "RANDOM EQUIP", look.buttonSize);
    menu->randomEquip = toggle;

    button("Ok", root, kBottomRight, {-24, 24}, {220, 60}, "OK  [ESC]", look.buyButton, call(&itemsMenu::okay));
    label("Keys", root, kBottom, {0, 60}, {900, 26}, "LEFT / RIGHT browse, UP / DOWN category, RETURN buys", 18);
    // The keys sit on the screen itself and press the same buttons as the pointer, so both ways
    // run the same handlers.
    shortcut(*screen, Key::Left, "", {prev});
    shortcut(*screen, Key::Right, "", {next});
    shortcut(*screen, Key::Up, "", {prevScreen});
    shortcut(*screen, Key::Down, "", {nextScreen});
    shortcut(*screen, Key::Return, "", {buy});
    screen->setActive(false);
    // The stage is a child of the hall camera, not of the screen, so hiding the screen would leave
    // the models in view.
    stage->setActive(false);

    // The listener holds handles to both objects and checks each before use, as either may be
    // destroyed before the button is pressed.
    Handle<GameObject> panelHandle(parts.menuUi), screenHandle(screen);
    Button* entry = button("Items", parts.menuUi->transform(), kBottomLeft, {24, 240}, {300, 60}, "ITEMS  [I]", look.button,
                           [panelHandle, screenHandle] {
                               if (panelHandle) panelHandle->setActive(false);
                               if (screenHandle) screenHandle->setActive(true);
                           });
    // This key belongs to the hall's panel, the screen on which the entry button is shown, and not
    // to the item screen.
    shortcut(*parts.menuUi, Key::I, "Layout", {entry});
}

}  // namespace skid::content
