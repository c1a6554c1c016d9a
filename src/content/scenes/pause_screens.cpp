/*
 * Builds the screens, buttons and gauges of a map run in code and connects them to the game's
 * controllers. Small helpers make an object, a text, a panel or a button, and the builders put
 * these together under the parents they are given. Clicks go through handles to `pauseMenu`, which
 * also receives the finished screens and pop-up names. The pop-ups are the exception: only their
 * recipes are registered here, and their objects come into being when a template is instantiated.
 * `buildPauseScreens` has to run before `addTutorialReplay`, which extends the pause screen stored
 * in the menu.
 */
#include "content/scenes/pause_screens.h"

#include <functional>
#include <string>

#include "game/driving/pause_menu.h"
#include "game/driving/pop_up_garage.h"
#include "game/driving/select_car.h"
#include "game/driving/speed_panel.h"
#include "game/menu/game_holder.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace skid::content {

namespace {

// Shared style of the screens and pop-ups. The helpers each construct it with these defaults, so a
// change here reaches them all. The backdrop's alpha of 0.7 leaves about 30% of the picture behind
// it showing.
struct ScreenLook {
    Color backdrop{0.0f, 0.0f, 0.0f, 0.7f};
    Color button = Color::fromBytes(40, 120, 220);
    Color popup = Color::fromBytes(20, 30, 50);
    int titleSize = 48;
    int buttonSize = 28;
    int messageSize = 26;
};

// Passing false to `setParent` keeps the new object's local placement instead of preserving its
// world position, so it starts at the parent's origin.
GameObject* child(const std::string& name, Transform& parent) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent, false);
    return go;
}

Text* label(const std::string& name, Transform& parent, const std::string& text, int size) {
    auto* t = child(name, parent)->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

GameObject* panel(const std::string& name, Transform& parent, Color backdrop) {
    GameObject* go = child(name, parent);
    go->addComponent<UiImage>()->color = backdrop;
    return go;
}

// The image is created first because the button takes it as its target graphic. The caption is a
// separate child named "Label", so the returned button's own object holds no text.
Button* button(const std::string& name, Transform& parent, const std::string& text, std::function<void()> onClick) {
    const ScreenLook look;
    GameObject* go = child(name, parent);
    auto* image = go->addComponent<UiImage>();
    image->color = look.button;
    auto* b = go->addComponent<Button>();
    b->targetGraphic = image;
    b->addListener(std::move(onClick));
    label("Label", go->transform(), text, look.buttonSize);
    return b;
}

/// A button that calls `handler` on the pause menu while it exists.
Button* menuButton(const std::string& name, Transform& parent, const std::string& text, pauseMenu& menu,
                   void (pauseMenu::*handler)()) {
    // The click holds a handle, not the reference, because the button can outlive the menu; once
    // the menu is gone a click does nothing.
    Handle<pauseMenu> target(&menu);
    return button(name, parent, text, [target, handler] {
        if (target) (target.get()->*handler)();
    });
}

// Returns the screen already inactive. Callers go on adding buttons to it while it is hidden, so
// nothing flashes up during building.
GameObject* screen(const std::string& name, Transform& parent, const std::string& title) {
    const ScreenLook look;
    GameObject* go = panel(name, parent, look.backdrop);
    label("Title", go->transform(), title, look.titleSize);
    go->setActive(false);
    return go;
}

// The builder lambda runs later, possibly many times, so it captures the strings and the menu
// handle by value; references would dangle once this call returns.
void registerPopup(const std::string& templateName, const std::string& message, Handle<pauseMenu> menu) {
    Resources::registerTemplate(templateName, [templateName, message, menu] {
        const ScreenLook look;
        GameObject* root = GameObject::create(templateName);
        auto* group = root->addComponent<CanvasGroup>();
        // Starts fully transparent. The group is handed to `popUpGarage` below, so whatever
        // creates the pop-up sees nothing until the alpha is raised.
        group->alpha = 0.0f;
        root->addComponent<UiImage>()->color = look.popup;
        auto* offer = root->addComponent<popUpGarage>();
        offer->group = group;
        offer->pause = menu;
        label("Message", root->transform(), message, look.messageSize);
        // Both answers go through this handle, so a click after the pop-up has been destroyed is
        // ignored.
        Handle<popUpGarage> self(offer);
        button("yes", root->transform(), "GARAGE", [self] {
            if (self) self->yes();
        });
        button("no", root->transform(), "LATER", [self] {
            if (self) self->no();
        });
        return root;
    });
}

}  // namespace

PauseScreens buildPauseScreens(pauseMenu& menu, Transform& canvas, Transform& controls,
                               const GaragePopupValues& popups) {
    PauseScreens out;

    out.pauseUI = screen("PauseUI", canvas, "PAUSED");
    Transform& paused = out.pauseUI->transform();
    menuButton("Resume", paused, "RESUME", menu, &pauseMenu::resume);
    menuButton("Respawn", paused, "RESTART", menu, &pauseMenu::Restart);
    menuButton("Garage", paused, "GARAGE", menu, &pauseMenu::Garage);
    menuButton("Menu", paused, "MENU", menu, &pauseMenu::Menu);

    // Has no buttons, which is why it is left out of the focus navigation loop below.
    out.loadingScreen = screen("LoadingUI", canvas, "LOADING...");

    out.completeRaceUI = screen("CompleteRaceUI", canvas, "RACE COMPLETE");
    Transform& complete = out.completeRaceUI->transform();
    menuButton("Next", complete, "NEXT LEVEL", menu, &pauseMenu::nextLevel);
    menuButton("Restart", complete, "RESTART", menu, &pauseMenu::Restart);
    menuButton("Garage", complete, "GARAGE", menu, &pauseMenu::Garage);
    menuButton("Menu", complete, "MENU", menu, &pauseMenu::Menu);

    out.gameOverUI = screen("FailedUI", canvas, "FAILED");
    Transform& failed = out.gameOverUI->transform();
    // A lost race moves the complete screen's buttons onto these two spots.
    menuButton("Respawn (1)", failed, "RESTART", menu, &pauseMenu::Restart);
    menuButton("Menu (1)", failed, "MENU", menu, &pauseMenu::Menu);

    // Arrows (the pad's d-pad) frame a button and Return (pad A) presses it; Escape stays the
    // pause key, so the screens take no back button.
    for (GameObject* shown : {out.pauseUI, out.completeRaceUI, out.gameOverUI}) shown->addComponent<FocusNavigator>();

    // Hangs under the driving controls rather than the canvas, so it is shown and hidden with
    // them. The menu is not given this object; callers get it from the result.
    out.pauseButton = &menuButton("PauseButton", controls, "II", menu, &pauseMenu::pause)->gameObject();

    // An empty object: only its transform matters, as the place handed to the menu for pop-ups.
    out.popupSpot = &child("PopupSpot", canvas)->transform();
    // The template names registered here must be the same constants given to `unlockCarPop` and
    // `creditsPop` below, or the menu would ask for a template that does not exist.
    registerPopup(kUnlockCarPopup, "A NEW CAR IS WAITING FOR YOU IN THE GARAGE!", &menu);
    registerPopup(kCreditsPopup, "YOU HAVE ENOUGH COINS FOR SOMETHING NEW IN THE GARAGE!", &menu);

    menu.pauseUI = out.pauseUI;
    menu.loadingScreen = out.loadingScreen;
    menu.completeRaceUI = out.completeRaceUI;
    menu.gameOverUI = out.gameOverUI;
    menu.posPop = out.popupSpot;
    menu.unlockCarPop = kUnlockCarPopup;
    menu.creditsPop = kCreditsPopup;
    menu.showAtLevel = popups.showAtLevel;
    menu.showAtCredits = popups.showAtCredits;
    return out;
}

// Returns null and adds nothing when the menu has no pause screen yet. Every successful call adds
// another button, holder and shortcut, so call it once per menu.
Button* addTutorialReplay(pauseMenu& menu, GameObject& gameRoot) {
    if (!menu.pauseUI) return nullptr;
    Transform& paused = menu.pauseUI->transform();
    // Under the game tree, active whenever the game is, so it sees the replay end.
    GameObject* holderObject = child("GameHolder", gameRoot.transform());
    auto* holder = holderObject->addComponent<GameHolder>();
    holder->game1 = &gameRoot;
    holder->pause = &menu;
    Handle<GameHolder> alive(holder);
    Button* replay = button("Tutorial", paused, "TUTORIAL  [T]", [alive] {
        if (alive) alive->playExample(0);
    });
    // The shortcut sits on the pause screen's own object, so it is inactive whenever that screen
    // is. It refers to the same button, giving key and click one path.
    auto* keys = menu.pauseUI->addComponent<KeyShortcut>();
    keys->key = Key::T;
    keys->buttons.emplace_back(replay);
    return replay;
}

// The needles are separate children of one "SpeedPanel" object, so each can turn on its own while
// the gauges move or hide together. The dial gets their transforms, as rotation is what shows the
// reading.
SpeedPanel* buildSpeedPanel(Transform& hud, SelectCar& loader, const SpeedPanelValues& values) {
    GameObject* gauges = child("SpeedPanel", hud);
    auto* speedNeedle = child("SpeedNeedle", gauges->transform());
    speedNeedle->addComponent<UiImage>();
    auto* tachoNeedle = child("TachoNeedle", gauges->transform());
    tachoNeedle->addComponent<UiImage>();
    auto* dial = gauges->addComponent<SpeedPanel>();
    dial->moveon = &loader;
    dial->speedNeedle = &speedNeedle->transform();
    dial->tachoNeedle = &tachoNeedle->transform();
    dial->minSpeedAngle = values.minSpeedAngle;
    dial->maxSpeedAngle = values.maxSpeedAngle;
    dial->maxSpeed = values.maxSpeedKmh;
    dial->minTachoAngle = values.minTachoAngle;
    dial->maxTachoAngle = values.maxTachoAngle;
    dial->maxRPM = values.maxRPM;
    return dial;
}

}  // namespace skid::content
