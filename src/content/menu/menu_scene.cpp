// The menu over the garage: its canvas, the first-start and reward windows, the main menu window
// with the exit screen, the loading screen, and the wiring of `MainMenu`.
#include "content/menu/menu_builders.h"
#include "content/menu/menu_look.h"
#include "content/menu/story_pages.h"
#include "content/menu/level_list.h"
#include "content/menu/map_select.h"
#include "game/driving/on_foot.h"
#include "game/garage/walk_to_click.h"
#include "game/pickups/fly_over_orbit.h"
#include "game/menu/banner_show.h"
#include "game/menu/move_smooth.h"
#include "game/menu/personalisation.h"
#include "game/menu/pre_close_screen.h"
#include "game/menu/walk_gate.h"
#include "game/state/config.h"
#include "platform/render.h"

namespace skid::content {

using namespace menu_ui;

namespace {

/// The map mode of each level number: the level list's cards in turn; number 30 is the free ride.
std::vector<int> levelModes() {
    // Cards repeat when there are fewer of them than levels: with 12 cards, level 14 takes card 2.
    // The card list must not be empty, as the remainder would then divide by zero.
    const auto& cards = levelCards();
    std::vector<int> modes;
    for (std::size_t n = 0; n < MainMenu::kFreeRideLevel; ++n) modes.push_back(cards[n % cards.size()].mapMode);
    modes.push_back(0);
    return modes;
}

// Needs parts.menuWindow and parts.mainButtons to be set already: the window hangs under the
// first, and the EXIT button is looked up in the second.
void buildExitScreen(MenuParts& parts, GameObject& canvas) {
    const Look look;
    GameObject* w = window("PreClose", parts.menuWindow->transform(), "LEAVING ALREADY?");
    Transform& t = w->transform();
    label("Question", t, kCentre, {0, 170}, {900, 40}, "Do you really want to quit the game?", 30, TextAnchor::MiddleCenter);
    // Sits on the canvas and not on the window it controls, because that window is built hidden
    // and the back key has to work while it is.
    auto* exit = canvas.addComponent<PreCloseScreen>();
    exit->PreClose = w;
    exit->menu = parts.mainButtons;
    exit->rateUrl = Config::rateLink;
    Handle<PreCloseScreen> alive(exit);
    // Turns a handler of the exit screen into a click callback that does nothing once the screen
    // is gone.
    auto call = [alive](void (PreCloseScreen::*handler)()) {
        return [alive, handler] {
            if (alive) (alive.get()->*handler)();
        };
    };
    Button* resume = columnButton(t, 2, "Resume", "RESUME  [ESC]", look.buyButton, call(&PreCloseScreen::Resume));
    columnButton(t, 3, "Rate", "RATE US", look.gemButton, call(&PreCloseScreen::rateClick));
    columnButton(t, 4, "Quit", "QUIT", MenuLook{}.back, call(&PreCloseScreen::Quito));
    // The back key is the exit screen's own: it opens and closes it.
    navigate(*w, nullptr, resume);
    w->addComponent<BannerShow>();
    // The button is found by its object name, so renaming "Exit" leaves it without this action. An
    // object of that name must carry a Button, since the result is used unchecked.
    if (Transform* exitButton = parts.mainButtons->transform().find("Exit"))
        exitButton->gameObject().getComponent<Button>()->addListener([alive] {
            if (alive) alive->open();
        });
    parts.exitScreen = w;
    parts.preClose = exit;
}

// The first-start screen, built visible while `next` is still hidden. It asks about adverts: the
// toggle holds the answer, and either CONTINUE button hands over to continueClick.
GameObject* buildPersonalisation(Transform& canvas, GameObject& next) {
    const Look look;
    GameObject* w = window("Personalisation", canvas, "YOUR ADVERTS", true);
    Transform& t = w->transform();
    label("About", t, kCentre, {0, 130}, {1000, 90},
          "Adverts keep Skidora free. They can be chosen to suit you, from what the advert service knows of this device.",
          26, TextAnchor::MiddleCenter);
    auto* screen = w->addComponent<Personalisation>();
    GameObject* toggleObject = panel("Toggle", t, kCentre, {-200, 40}, {44, 44}, Color::fromBytes(60, 66, 80));
    toggleObject->getComponent<UiImage>()->raycastTarget = true;
    auto* toggle = toggleObject->addComponent<Toggle>();
    toggle->targetGraphic = toggleObject->getComponent<UiImage>();
    toggle->graphic = panel("Check", toggleObject->transform(), kCentre, {}, {28, 28}, look.levelGreen)->getComponent<UiImage>();
    // Sets the starting state without telling listeners, since the player has not chosen anything
    // yet.
    toggle->setIsOnWithoutNotify(true);
    screen->toggle = toggle;
    // The choice itself waits behind MANAGE, with its labels and its key, as the toggle's children.
    Transform& choice = toggleObject->transform();
    screen->toggleTxtOk = &label("On", choice, kCentre, {260, 0}, {420, 44}, "Personalised adverts: ON", 26,
                                 TextAnchor::MiddleLeft, look.levelGreen)->gameObject();
    screen->toggleTxtNo = &label("Off", choice, kCentre, {260, 0}, {420, 44}, "Personalised adverts: OFF", 26,
                                 TextAnchor::MiddleLeft)->gameObject();
    Handle<Toggle> flip(toggle);
    // Goes through setIsOn, unlike the starting state above, so that the change is announced like
    // a click on the toggle itself.
    Button* change = button("Switch", choice, kCentre, {200, -46}, MenuLook{}.buttonSize, "SWITCH  [T]", look.button, [flip] {
        if (flip) flip->setIsOn(!flip->isOn());
    });
    // Hides the labels and the SWITCH button too, as they are its children.
    toggleObject->setActive(false);
    Handle<Personalisation> alive(screen);
    auto go = [alive] {
        if (alive) alive->continueClick();
    };
    // Both CONTINUE buttons share row 5 and one action. They differ in colour and are handed to
    // the screen as its on and off versions, so they must stay in the same place.
    Button* ok = columnButton(t, 5, "ContinueOn", "CONTINUE  [ENTER]", look.buyButton, go);
    Button* no = columnButton(t, 5, "ContinueOff", "CONTINUE  [ENTER]", Look{}.button, go);
    Button* manage = button("Manage", t, kBottomLeft, {24, 24}, {220, 56}, "MANAGE  [M]", MenuLook{}.back, *screen,
                            &Personalisation::manage);
    screen->btnOk = &ok->gameObject();
    screen->btnNo = &no->gameObject();
    screen->thisScreen = w;
    screen->nextScreen = &next;
    shortcut(*w, Key::T, "", {change});
    shortcut(*w, Key::M, "", {manage});
    navigate(*w, nullptr, ok);
    return w;
}

// The empty title makes window() leave out its heading, so the centred text stands alone.
GameObject* buildLoading(Transform& canvas) {
    GameObject* w = window("LoadingUI", canvas, "");
    label("Text", w->transform(), kCentre, {}, {800, 80}, "LOADING...", 52, TextAnchor::MiddleCenter, MenuLook{}.title)->bold = true;
    return w;
}

// The button belongs to the garage's own panel, not to the menu canvas, so it shows and hides with
// that panel. Escape presses it there.
void buildBackToMenu(MenuParts& parts) {
    GarageParts& garage = *parts.garage;
    Button* back = button("Menu", garage.menuUi->transform(), kBottomRight, {-24, 24}, {220, 60}, "MENU  [ESC]",
                          MenuLook{}.back, on(*garage.menu, &MainMenu::closeGarage));
    shortcut(*garage.menuUi, Key::Escape, "Back", {back});
}

/// The view behind the game-type screen circles the showroom car slowly, the camera easing after
/// its circling spot, so that it swings round to it as the screen comes up.
GameObject* buildTypeCamera(const GarageParts& garage) {
    constexpr float kOrbitDegreesPerSecond = 9.0f;
    constexpr float kEaseSeconds = 0.8f;
    // With no car on display the camera circles the world's origin instead.
    const Vec3 spot = garage.displayCars.empty() ? Vec3{} : garage.displayCars.front()->position();
    GameObject* rig = GameObject::create("TypeCameraRig");
    rig->transform().setPosition(spot);
    // At 9 degrees a second one full turn takes 40 seconds.
    rig->addComponent<FlyOverOrbit>()->degreesPerSecond = kOrbitDegreesPerSecond;
    GameObject* mark = child("TypeCameraSpot", rig->transform());
    // The spot is a child of the rig, so turning the rig carries it round the car at about 7.4 m.
    // The rig has to be placed first, or moving it would drag the spot along, and lookAt has to
    // come after the position it looks from.
    mark->transform().setPosition(spot + Vec3{-5.0f, 1.2f, 5.5f});
    mark->transform().lookAt(spot + Vec3{0.0f, 0.6f, 0.0f});

    GameObject* camera = GameObject::create("TypeCamera");
    camera->addComponent<Camera>()->depth = 1.0f;
    // Starts exactly on the spot, so the follower has no distance to make up at first.
    camera->transform().setPositionAndRotation(mark->transform().position(), mark->transform().rotation());
    auto* follow = camera->addComponent<MoveSmooth>();
    follow->target = &mark->transform();
    follow->damp = true;
    follow->speed = kEaseSeconds;
    follow->speed2 = kEaseSeconds;
    // Kept off until the menu switches to it as its second camera.
    camera->setActive(false);
    return camera;
}

// Hands the built windows, cameras and level modes to MainMenu. The menu window and the loading
// screen must exist by now, because their pointers are copied here and later changes to `parts`
// would not reach the menu.
void wireMenu(MenuParts& parts, GameObject& loading) {
    GarageParts& garage = *parts.garage;
    MainMenu& menu = *garage.menu;
    menu.menuWindow = parts.menuWindow;
    // Both fields get the same window, so hiding it through one hides it for the other.
    menu.menuUI = parts.menuWindow;
    menu.LoadingUI = &loading;
    menu.cam1 = garage.hallCamera;
    menu.cam2 = buildTypeCamera(garage);
    menu.playerObject = garage.walker;
    menu.waitLoad = 0.5f;
    menu.rateURL = Config::rateLink;
    menu.moreURL = "https://skidora.example/more-games";
    menu.LevelN = levelModes();
    auto* gate = garage.menuUi->addComponent<WalkGate>();
    // The walker needs both components, since the loop below calls through each handle without a
    // check.
    gate->walking = {garage.walker->getComponent<OnFootCharacter>(), garage.walker->getComponent<WalkToClick>()};
    // The hall's panel waits for the GARAGE button, and the figure with it.
    for (const Handle<Behaviour>& part : gate->walking) part->setEnabled(false);
    garage.menuUi->setActive(false);
}

}  // namespace

// Builds everything in an order that matters, because later steps read pointers that earlier ones
// put into `parts`. Main screens come before the exit screen, which needs their buttons, and the
// wiring follows the windows it copies.
MenuParts buildMenuScene(GarageParts& garage) {
    MenuParts parts;
    parts.garage = &garage;
    GameObject* canvasObject = GameObject::create("MenuCanvas");
    canvasObject->addComponent<Canvas>()->sortingOrder = 1;
    parts.canvas = &canvasObject->transform();

    // Shown by the first-start screen once it has been passed.
    GameObject* root = child("MenuRoot", *parts.canvas);
    root->addComponent<RectTransform>()->stretch();
    root->setActive(false);
    parts.menuRoot = &root->transform();
    buildRewardWindow(parts, root->transform());
    parts.menuWindow = window("MenuWindow", root->transform(), "");
    // Replaces the usual window colour with a lighter veil, opacity 0.55 in place of 0.86, so that
    // more of the garage shows behind the main menu.
    parts.menuWindow->getComponent<UiImage>()->color = MenuLook{}.dim;
    buildMainScreens(parts);
    buildPreGame(parts);
    buildFreeCoinsNotice(parts);
    buildExitScreen(parts, *canvasObject);
    GameObject* loading = buildLoading(*parts.canvas);
    parts.loading = loading;
    // Placed beside the root and not under it: the root is inactive while this screen is up, and
    // would hide it as well. The root is passed as the screen to show next.
    buildPersonalisation(*parts.canvas, *root);

    wireMenu(parts, *loading);
    buildBackToMenu(parts);
    buildLevelLists(parts);
    buildMapSelect(parts);
    buildStoryPages(parts);
    buildHighScoreLabel(parts);
    // Runs after buildLevelLists, which makes these windows; any earlier and the menu would get an
    // empty list.
    for (GameObject* w : parts.raceWindow) garage.menu->raceWindow.emplace_back(w);
    return parts;
}

}  // namespace skid::content
