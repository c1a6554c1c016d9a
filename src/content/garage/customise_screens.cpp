/*
 * Builds the wheel and spoiler selectors, their close-up cameras and their screens. Both follow
 * one path: the offer table is split into the selector's parallel lists, each display car gets a
 * camera spot, and a browser strip with offer panels is wired to the selector's methods. The wheel
 * side makes its own screen and camera and adds a colour picker, while the spoiler side fills in
 * the ones already in `parts`. The actions hold handles and test them when they run, so they do
 * nothing once their target is gone.
 */
#include "content/garage/customise_screens.h"

#include <string>

#include "content/audio/sounds.h"
#include "content/cars/car_profile.h"
#include "content/cars/part_designs.h"
#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/main_menu.h"
#include "game/garage/select_disc.h"
#include "game/garage/select_spoiler.h"
#include "game/garage/wheel_cam_garage.h"
#include "game/race/car_id.h"
#include "game/state/sfx_play.h"
#include "game/state/config.h"
#include "platform/color_picker.h"
#include "platform/resources.h"

namespace skid::content {

using namespace garage_ui;

// The empty first row is the free design, open from the start. Each other row asks for a single
// kind of payment: coins, gems or a level. fillTerms copies the rows in order, so they must line
// up with the designs in discDesignMeshes.
const std::vector<PartOffer>& discOffers() {
    // A free ride pays about 400 coins a minute: the first design is within reach of a first
    // ride and the first car bought, the next ones a few rides away.
    static const std::vector<PartOffer> offers{{}, {900, 0, 0}, {3000, 0, 0}, {0, 20, 0}, {0, 0, 5}, {0, 40, 0}};
    return offers;
}

// Same scheme as the discs, in the order of spoilerDesignMeshes: free, 2000 coins, level 6, 25
// gems.
const std::vector<PartOffer>& spoilerOffers() {
    static const std::vector<PartOffer> offers{{}, {2000, 0, 0}, {0, 0, 6}, {0, 25, 0}};
    return offers;
}

namespace {

/// Where the close-up cameras stand, in each display car's own frame, and what they look at.
struct CloseUps {
    // The eye is 1.5 to the side of the point looked at, 0.45 above it and 1.3 further along z, so
    // the wheel is seen at an angle.
    Vec3 wheelEye{-2.3f, 0.8f, 2.6f}, wheelLook{-0.8f, 0.35f, 1.3f};
    // Seen from 3 behind the wing, 1.2 above it and 2.4 to the side.
    Vec3 wingEye{2.4f, 2.2f, -4.6f}, wingLook{0.0f, 1.0f, -1.6f};
};

/// The offer panels of a selector, under `root`.
void buildOffers(PartSelector& sel, Transform& root, Button*& buyCoins, Button*& buyGems, std::function<void()> buy) {
    const Look look;
    sel.price = panel("Price", root, kBottom, {-400, 110}, {230, 56}, look.panel);
    sel.priceText = label("Amount", sel.price->transform(), kCentre, {}, {220, 56}, "0", look.readoutSize,
                          TextAnchor::MiddleCenter, look.gold);
    // Both buy buttons run the same action, so the currency is not passed along. `buy` is copied
    // here and moved into the gem button below; moving it first would leave this button without a
    // reliable action.
    buyCoins = button("BuyCoins", root, kBottom, {-210, 110}, {140, 56}, "BUY", look.buyButton, buy);
    sel.unlockButton = &buyCoins->gameObject();
    sel.priceGems = panel("GemPrice", root, kBottom, {-40, 110}, {200, 56}, look.panel);
    sel.priceTextGems = label("Amount", sel.priceGems->transform(), kCentre, {}, {190, 56}, "0", look.readoutSize,
                              TextAnchor::MiddleCenter, look.gem);
    buyGems = button("BuyGems", root, kBottom, {130, 110}, {140, 56}, "BUY", look.gemButton, std::move(buy));
    sel.unlockButtonGems = &buyGems->gameObject();
    // Centred at -150 and 300 wide, this panel spans -300 to 0 and so covers the coin button and
    // part of the gem price. It is meant to stand in their place, not beside them.
    sel.levelUnlock = panel("Level", root, kBottom, {-150, 110}, {300, 56}, look.panel);
    label("Reach", sel.levelUnlock->transform(), kLeft, {12, 0}, {200, 56}, "REACH LEVEL", look.buttonSize,
          TextAnchor::MiddleLeft, look.levelGreen);
    sel.requireLevel = label("Number", sel.levelUnlock->transform(), kRight, {-12, 0}, {80, 56}, "1", look.readoutSize,
                             TextAnchor::MiddleRight, look.levelGreen);
    for (const Handle<GameObject>& part : {sel.price, sel.unlockButton, sel.priceGems, sel.unlockButtonGems, sel.levelUnlock})
        part->setActive(false);
}

/// A browsing strip: previous, the design's name line and next, with the arrow keys.
void buildBrowser(GameObject& screen, Transform& root, const std::string& title, std::function<void()> prev,
                  std::function<void()> next) {
    const Look look;
    label("Title", root, kBottom, {-150, 190}, {400, 50}, title, look.titleSize)->bold = true;
    Button* back = button("Prev", root, kBottom, {-440, 190}, {90, 56}, "<", look.button, std::move(prev));
    Button* forward = button("Next", root, kBottom, {140, 190}, {90, 56}, ">", look.button, std::move(next));
    label("Keys", root, kBottom, {-150, 60}, {700, 26}, "LEFT / RIGHT browse, RETURN buys, ESC confirms", 18);
    // The keys belong to the whole screen, while the buttons sit on the strip passed as `root`.
    shortcut(screen, Key::Left, "", {back});
    shortcut(screen, Key::Right, "", {forward});
}

// Leaves the button as it is when it has no child named "Label" or that child has no text.
void caption(Transform& button, const std::string& text) {
    if (Transform* label = button.find("Label"))
        if (auto* t = label->gameObject().getComponent<Text>()) t->text = text;
}

/// The walking figure's look, hidden while a close-up screen is up (its car detector stays).
GameObject* figureOf(const GarageParts& parts) {
    // Null when there is no walker or it has no child named "Figure".
    Transform* figure = parts.walker ? parts.walker->transform().find("Figure") : nullptr;
    return figure ? &figure->gameObject() : nullptr;
}

/// One close-up spot per regular car, on the display car so it follows the car's stand.
std::vector<Handle<Transform>> closeUpSpots(const GarageParts& parts, const std::string& name, Vec3 eye, Vec3 look) {
    // The list follows the order of `displayCars`, so a spot is found by its car's index.
    std::vector<Handle<Transform>> spots;
    for (Transform* car : parts.displayCars) {
        GameObject* spot = child(name, *car, eye);
        // `eye` goes to the child as a local position, but lookAt needs a world point, so `look`
        // is first taken through the car's transform.
        spot->transform().lookAt(car->transformPoint(look));
        spots.emplace_back(&spot->transform());
    }
    return spots;
}

// The two selectors name their open flags and coin prices differently, so those lists come in as
// references; the other four have the same names in both types and are reached through `sel`. Each
// row adds one entry to all six lists, which keeps their indices in step.
template <class T> void fillTerms(T& sel, const std::vector<PartOffer>& offers, std::vector<bool>& open, std::vector<int>& coins) {
    for (const PartOffer& o : offers) {
        // Open from the start when nothing is asked: {} gives true. {0, 20, 0} stays closed and
        // sets the gem flag, {0, 0, 5} stays closed and sets the level flag.
        open.push_back(o.coins == 0 && o.gems == 0 && o.level <= 0.0f);
        coins.push_back(o.coins);
        sel.gemsPrice.push_back(o.gems);
        sel.useGems.push_back(o.gems > 0);
        sel.useLevel.push_back(o.level > 0.0f);
        sel.levelPrice.push_back(o.level);
    }
}

/// The disc colour picker beside the wheel screen, with keys to nudge the hue.
void buildDiscPicker(SelectDisc& sel, GameObject& pickerPanel) {
    const Look look;
    Transform& root = pickerPanel.transform();
    label("Title", root, kTop, {0, -10}, {300, 40}, "DISC COLOUR", look.buttonSize)->bold = true;
    ColorPicker* picker = colourRing(root, kTop, {0, -60}, 260);
    GameObject* cube = child("ColorCube", root);
    auto* renderer = cube->addComponent<MeshRenderer>();
    renderer->materials.push_back(std::make_shared<Material>("disc colour"));
    // The picker and the selector share this one renderer, so the cube is where the picked colour
    // and the selector meet.
    picker->target = renderer;
    sel.colorCube = renderer;
    Handle<SelectDisc> alive(&sel);
    // Tells the selector about a pick; the handle guards against a selector that has gone.
    picker->addListener([alive] {
        if (alive) alive->inputColorPick();
    });
    Handle<ColorPicker> pick(picker);
    // Returns an action and changes nothing itself, so it can be called while the buttons are
    // being built. The numbers are copied into that action.
    const auto nudge = [pick](float hue, float saturation) {
        return [pick, hue, saturation] {
            if (pick) pick->nudge(hue, saturation, 0.0f);
        };
    };
    // The two buttons turn the hue opposite ways but both add 0.08 saturation, because on a white
    // or grey colour a change of hue alone would not show.
    Button* hueDown = button("HueDown", root, kBottomLeft, {20, 20}, {120, 50}, "HUE -", look.button, nudge(-0.04f, 0.08f));
    Button* hueUp = button("HueUp", root, kBottomRight, {-20, 20}, {120, 50}, "HUE +", look.button, nudge(0.04f, 0.08f));
    label("Keys", root, kBottom, {0, 80}, {300, 26}, "UP / DOWN change the colour", 18);
    shortcut(pickerPanel, Key::Up, "", {hueUp});
    shortcut(pickerPanel, Key::Down, "", {hueDown});
}

// `parts.canvas`, `parts.castomization` and `parts.displayCars` must be filled before the call.
// The car lists are made from the display cars once, so a car added later would have no entry
// here.
SelectDisc& buildWheelScreen(GarageParts& parts, GameObject& holder) {
    const Look look;
    const CloseUps at;
    auto* sel = holder.addComponent<SelectDisc>();
    sel->diskMeshs = discDesignMeshes();
    fillTerms(*sel, discOffers(), sel->openDiscs, sel->discsPrices);
    // One entry per display car in three parallel lists. The index is also passed to carProfile,
    // so `displayCars` has to be in car id order from 0. Each car starts on design 0 with its
    // profile's disc colour.
    for (int id = 0; id < static_cast<int>(parts.displayCars.size()); ++id) {
        sel->allCars.emplace_back(parts.displayCars[id]);
        sel->playerCarDiscs.push_back(0);
        sel->playerCarDiscsColors.push_back(carProfile(id).look.discColor);
    }
    sel->menuUI = parts.castomization;
    sel->third = figureOf(parts);
    sel->sfx = parts.sfx;
    sel->changeSfx = Resources::load<AudioClip>(kWhooshClip);
    sel->unlockSfx = Resources::load<AudioClip>(kButtonClickClip);

    // A separate object, not a child of the screen, so hiding the screen does not turn it off. The
    // entry button below switches it on and OK switches it off.
    GameObject* camera = GameObject::create("WheelCamera");
    auto* lens = camera->addComponent<Camera>();
    lens->depth = 1.0f;
    camera->addComponent<WheelCamGarage>()->pos = closeUpSpots(parts, "WheelCamSpot", at.wheelEye, at.wheelLook);
    camera->setActive(false);
    sel->wleelCam = lens;

    GameObject* screen = child("WheelsUI", *parts.canvas);
    screen->addComponent<RectTransform>()->stretch();
    GameObject* strip = child("Panel", screen->transform());
    strip->addComponent<RectTransform>()->stretch();
    Handle<SelectDisc> alive(sel);
    buildBrowser(*screen, strip->transform(), "WHEELS", [alive] { if (alive) alive->prevDisc(); },
                 [alive] { if (alive) alive->nextDisc(); });
    // Filled in by buildOffers, so that Return can be tied to both buy buttons afterwards.
    Button *buyCoins = nullptr, *buyGems = nullptr;
    buildOffers(*sel, strip->transform(), buyCoins, buyGems, [alive] { if (alive) alive->UnlockDisc(); });
    Handle<GameObject> eye(camera);
    Button* ok = button("Ok", strip->transform(), kBottomRight, {-24, 24}, {220, 60}, "OK  [ESC]", look.buyButton,
                        [alive, eye] {
                            // Saves the choice before the close-up camera goes off. Escape is tied
                            // to this button and takes the same path.
                            if (alive) alive->saveDisc();
                            if (eye) eye->setActive(false);
                        });
    shortcut(*screen, Key::Return, "", {buyCoins, buyGems});
    shortcut(*screen, Key::Escape, "", {ok});
    screen->setActive(false);
    sel->wheelsUI = screen;

    // The picker hangs on the canvas beside the screen, not under it. It therefore has to be
    // hidden separately, and the selector receives it as a second panel.
    GameObject* pickerPanel = panel("DiscColour", *parts.canvas, kRight, {-24, 40}, {320, 420}, look.panel);
    buildDiscPicker(*sel, *pickerPanel);
    // Already inactive when the colour picker is looked up below, which is why that lookup passes
    // true.
    pickerPanel->setActive(false);
    sel->wheelsUI2 = pickerPanel;

    // The entry on the customisation screen: the camera comes up on the car before the screen.
    Handle<ColorPicker> picker(pickerPanel->getComponentInChildren<ColorPicker>(true));
    Button* entry = button("Wheels", parts.castomization->transform(), kLeft, {24, 80}, {260, 60}, "WHEELS  [LEFT]",
                           look.button, [alive, eye, picker] {
                               // Unique vehicles are turned away before the camera comes on, since
                               // close-up spots are made for the display cars.
                               if (!alive || Config::car >= kFirstUniqueVehicle) return;
                               if (eye) eye->setActive(true);
                               alive->openWheels();
                               // Read after openWheels, so a colour set there is the one shown.
                               // The picker is set without notifying, as its listener would
                               // otherwise take opening the screen for a pick by the player.
                               if (picker) picker->setColorWithoutNotify(alive->currentColor);
                           });
    // Left opens the wheels here and browses designs on the wheel screen; the two shortcuts sit on
    // different objects.
    shortcut(*parts.castomization, Key::Left, "", {entry});
    return *sel;
}

// Unlike the wheel screen, this one needs `parts.spoilerCam` and `parts.spoilerUI` to exist
// already and adds the selector's controls to them. There is no colour to choose, so each car gets
// a design index and nothing more.
SelectSpoiler& buildSpoilerScreen(GarageParts& parts, GameObject& holder) {
    const CloseUps at;
    auto* sel = holder.addComponent<SelectSpoiler>();
    sel->spoilerMeshes = spoilerDesignMeshes();
    fillTerms(*sel, spoilerOffers(), sel->openSpoilers, sel->spoilerPrices);
    for (Transform* car : parts.displayCars) {
        sel->allCars.emplace_back(car);
        sel->playerCarSpoilers.push_back(0);
    }
    sel->menuUI = parts.castomization;
    sel->third = figureOf(parts);
    sel->sfx = parts.sfx;
    sel->changeSfx = Resources::load<AudioClip>(kWhooshClip);
    sel->unlockSfx = Resources::load<AudioClip>(kButtonClickClip);
    sel->spoilerCam = parts.spoilerCam->getComponent<Camera>();
    // One spot per display car, in the same order as the selector's car list below and above, so
    // one index serves both.
    parts.spoilerCam->addComponent<WheelCamGarage>()->pos = closeUpSpots(parts, "WingCamSpot", at.wingEye, at.wingLook);
    sel->spoilersUI = parts.spoilerUI;

    GameObject* strip = child("Panel", parts.spoilerUI->transform());
    strip->addComponent<RectTransform>()->stretch();
    Handle<SelectSpoiler> alive(sel);
    buildBrowser(*parts.spoilerUI, strip->transform(), "SPOILER", [alive] { if (alive) alive->prevDisc(); },
                 [alive] { if (alive) alive->nextDisc(); });
    Button *buyCoins = nullptr, *buyGems = nullptr;
    // The spoiler selector's methods carry the same disc names as the wheel selector's, but act on
    // spoilers here.
    buildOffers(*sel, strip->transform(), buyCoins, buyGems, [alive] { if (alive) alive->UnlockDisc(); });
    shortcut(*parts.spoilerUI, Key::Return, "", {buyCoins, buyGems});
    // Here the second panel is the strip inside the screen, not a separate one as with the wheels.
    sel->spoilersUI2 = strip;

    // The menu's own spoiler entry and way back open and confirm the selector too.
    if (Transform* entry = parts.castomization->transform().find("Spoiler"))
        if (auto* b = entry->gameObject().getComponent<Button>()) {
            // Added as a further listener on the button the menu already has, which is then given
            // its key and a caption naming it.
            b->addListener([alive] { if (alive) alive->openSpoiler(); });
            caption(*entry, "SPOILER  [RIGHT]");
            shortcut(*parts.castomization, Key::Right, "", {b});
        }
    // Leaving through Back confirms the choice; without such a child, or a button on it, nothing
    // is hooked up.
    if (Transform* back = parts.spoilerUI->transform().find("Back"))
        if (auto* b = back->gameObject().getComponent<Button>()) b->addListener([alive] { if (alive) alive->saveDisc(); });
    return *sel;
}

}  // namespace

// Call this once the menu, its panels, the spoiler camera and the display cars are in `parts`,
// since both builders read them straight away.
void buildCustomiseScreens(GarageParts& parts) {
    // The hall panel's way in gets its key.
    if (Transform* entry = parts.menuUi->transform().find("Customise")) {
        if (auto* b = entry->gameObject().getComponent<Button>()) shortcut(*parts.menuUi, Key::K, "Rewind", {b});
        caption(*entry, "CUSTOMISE  [K]");
    }
    // Carries both selectors and stands apart from the screens, so hiding a screen does not switch
    // its selector off.
    GameObject* holder = GameObject::create("PartSelectors");
    // The menu keeps both selectors, which ties them to the rest of the garage.
    parts.menu->selectDisc = &buildWheelScreen(parts, *holder);
    parts.menu->selectSpoiler = &buildSpoilerScreen(parts, *holder);
}

}  // namespace skid::content
