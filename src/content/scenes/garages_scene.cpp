// Build index 4, "Garages": the garage hall to walk, the car catalogue with its offers, the car
// selection window over the showroom, the customisation screens' roots, the wallet and level
// read-outs and the menu music. The menus are built on top of it.
#include "content/audio/sounds.h"
#include "content/cars/car_profile.h"
#include "content/content.h"
#include "content/garage/catalogue.h"
#include "content/garage/customise_screens.h"
#include "content/garage/item_screens.h"
#include "content/garage/upgrade_screens.h"
#include "content/menu/menu_parts.h"
#include "content/garage/garage_parts.h"
#include "content/garage/garage_ui.h"
#include "content/garage/hall.h"
#include "content/garage/paint_screen.h"
#include "content/menu/driver_choice.h"
#include "content/scene_parts.h"
#include "game/garage/check_car.h"
#include "game/garage/initial_color.h"
#include "game/garage/main_menu.h"
#include "game/state/keys.h"
#include "game/state/level_line.h"
#include "game/state/music_on.h"
#include "game/state/player_coins.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace skid::content {

namespace {

using namespace garage_ui;

// Level on the left, wallet on the right. Offsets on the right side are negative because they run
// inwards from the right edge.
void buildReadouts(Transform& canvas) {
    const Look look;
    GameObject* bar = panel("TopBar", canvas, kTop, {0, 0}, {1280, 64}, look.panel);
    Transform& top = bar->transform();
    label("LevelTitle", top, kLeft, {24, 0}, {100, 64}, "LEVEL", look.buttonSize, TextAnchor::MiddleLeft, look.levelGreen);
    auto* level = bar->addComponent<levelLineUI>();
    level->lvlN = label("LevelNumber", top, kLeft, {124, 0}, {60, 64}, "1", look.readoutSize, TextAnchor::MiddleLeft,
                        look.levelGreen);
    // The faint back and the green bar share place and size. The back is created first, so the bar
    // draws over it and the back shows where the bar is not filled.
    panel("ExpBack", top, kLeft, {190, 0}, {220, 14}, Color{1, 1, 1, 0.15f});
    auto* fill = panel("ExpBar", top, kLeft, {190, 0}, {220, 14}, look.levelGreen)->getComponent<UiImage>();
    fill->filled = true;
    level->img = fill;

    auto* coins = bar->addComponent<PlayerCoins>();
    label("CoinsTitle", top, kRight, {-360, 0}, {90, 64}, "COINS", look.buttonSize, TextAnchor::MiddleLeft, look.gold);
    coins->text = label("CoinsText", top, kRight, {-240, 0}, {110, 64}, "0", look.readoutSize, TextAnchor::MiddleRight, look.gold);
    // A second component of the same type on the same bar: the flag makes this one show gems,
    // while the one above keeps the default and shows coins.
    auto* gems = bar->addComponent<PlayerCoins>();
    gems->isGems = true;
    label("GemsTitle", top, kRight, {-130, 0}, {80, 64}, "GEMS", look.buttonSize, TextAnchor::MiddleLeft, look.gem);
    gems->text = label("GemsText", top, kRight, {-24, 0}, {90, 64}, "0", look.readoutSize, TextAnchor::MiddleRight, look.gem);
}

/// The customisation screen and the spoiler screen with its camera: their entries and
/// contents come with the wheel, spoiler and colour selectors.
void buildCustomisationRoots(GarageParts& parts, const Hall& hall) {
    // Needs `parts.menu`, `parts.canvas` and `parts.check` to be set. It must run before the
    // builders that put their contents into these roots.
    const Look look;
    MainMenu& menu = *parts.menu;
    GameObject* customise = child("CustomiseUI", *parts.canvas);
    customise->addComponent<RectTransform>()->stretch();
    label("Title", customise->transform(), kTop, {0, -80}, {600, 56}, "CUSTOMISE", look.titleSize)->bold = true;
    Button* back = button("Back", customise->transform(), kBottomLeft, {24, 24}, {200, 60}, "BACK  [ESC]", look.button, menu,
                          &MainMenu::closeCastomization);
    button("Spoiler", customise->transform(), kLeft, {24, 0}, {260, 60}, "SPOILER", look.button, menu,
           &MainMenu::openSelectSpoiler);
    // Both screens bind Escape, each on its own root and to its own back button, so the key takes
    // the same way out as a click.
    shortcut(*customise, Key::Escape, "", {back});
    // Starts hidden, and is switched off only after its title, buttons and shortcut are in place.
    customise->setActive(false);

    GameObject* spoiler = child("SpoilerUI", *parts.canvas);
    spoiler->addComponent<RectTransform>()->stretch();
    Button* done = button("Back", spoiler->transform(), kBottomLeft, {24, 24}, {200, 60}, "BACK  [ESC]", look.button, menu,
                          &MainMenu::closeSelectSpoiler);
    shortcut(*spoiler, Key::Escape, "", {done});
    spoiler->setActive(false);

    GameObject* camera = GameObject::create("SpoilerCamera");
    auto* lens = camera->addComponent<Camera>();
    lens->depth = 1.0f;
    // Aims at the stand of the car that is the main one while the scene is built. `at` throws for
    // an index outside the list, and a negative one turns huge in the cast and throws as well.
    const Vec3 mainSpot = hall.displayCars.at(static_cast<std::size_t>(parts.check->mainCar))->position();
    camera->transform().setPosition(mainSpot + Vec3{3.5f, 2.4f, 4.5f});
    // The camera stands 2.4 up and about 5.7 away on the ground, and looks at a point 1.0 up, so
    // it sees the car slightly from above.
    camera->transform().lookAt(mainSpot + Vec3{0.0f, 1.0f, 0.0f});
    camera->setActive(false);

    // The same three objects are stored twice: the menu needs them at run time, while `parts`
    // passes them to the builders that follow.
    menu.castomization = customise;
    menu.spoilerUI = spoiler;
    menu.spoilerCam = camera;
    parts.castomization = customise;
    parts.spoilerUI = spoiler;
    parts.spoilerCam = camera;
}

// Uses `parts.check` and `parts.enterButton`, which come from the catalogue, and `parts.menu`, so
// it must run after all three are set.
void buildHallPanel(GarageParts& parts) {
    const Look look;
    MainMenu& menu = *parts.menu;
    Transform& hallPanel = parts.menuUi->transform();
    // The three buttons stack up from the bottom left corner: 60 high at 24, 96 and 168, which
    // leaves gaps of 12. A new one would go at 240.
    Button* cars = button("SelectCar", hallPanel, kBottomLeft, {24, 168}, {300, 60}, "CARS  [C]", look.button, menu,
                          &MainMenu::openSelectCar);
    button("Customise", hallPanel, kBottomLeft, {24, 96}, {300, 60}, "CUSTOMISE", look.button, menu,
           &MainMenu::openCastomization);
    Button* ride = button("FreeRide", hallPanel, kBottomLeft, {24, 24}, {300, 60}, "FREE RIDE  [F]", look.buyButton, menu,
                          &MainMenu::FreeRide);
    label("Keys", hallPanel, kBottom, {0, 8}, {620, 26}, "ARROWS walk to a car, or click one", 18);
    // A first tip, gone once a car other than the first has been chosen.
    Text* tip = label("FirstColourHint", hallPanel, kTopLeft, {24, -80}, {520, 60},
                      "Make the first car yours: CUSTOMISE gives it your wheels, wing and colours.", 20,
                      TextAnchor::UpperLeft, look.gold);
    tip->gameObject().addComponent<InitialColor>();
    shortcut(*parts.menuUi, Key::C, "Enter", {cars});
    shortcut(*parts.menuUi, Key::F, "SlowMotion", {ride});

    // Driving an owned car from its stand puts it on the main spot and selects it.
    Handle<checkCar> check(parts.check);
    // The listener holds handles and not plain pointers, because the button may still call it when
    // the catalogue or the menu has been destroyed; it then does nothing.
    Handle<MainMenu> alive(&menu);
    parts.enterButton->addListener([check, alive] {
        if (!check || !alive) return;
        // The order matters: driveCurrentCar takes the car that is current, so the car at the
        // stand has to become the main one first.
        check->makeMain();
        alive->driveCurrentCar();
    });
}

// The saved index is not trusted, since it goes on to index the display cars. Valid values run
// from 0 to kRegularCarCount - 1; -1 or kRegularCarCount itself falls back to the first car.
int storedMainCar() {
    const int stored = keys::mainCar().get();
    return stored >= 0 && stored < kRegularCarCount ? stored : 0;
}

// Fills one GarageParts step by step and passes it from builder to builder. Each builder relies on
// fields set by earlier ones, so the calls cannot be reordered freely.
void buildGarages() {
    GameObject::create("LevelLine")->addComponent<LevelLine>();
    GameObject* effects = GameObject::create("sfxPlay");
    effects->addComponent<AudioSource>();
    auto* sfx = effects->addComponent<sfxPlay>();

    // Read once and given to both the hall and the catalogue, so that the two agree on which car
    // stands on the main spot.
    const int mainCar = storedMainCar();
    const Hall hall = buildHall(HallValues{}, mainCar);

    GameObject* canvasObject = GameObject::create("GarageCanvas");
    canvasObject->addComponent<Canvas>();
    // A local that ends with this function: what lives on in the scene must copy the pointers or
    // handles it needs and never keep a reference to this struct.
    GarageParts parts;
    parts.canvas = &canvasObject->transform();
    parts.sfx = sfx;
    parts.walker = hall.walker;
    parts.hallCamera = hall.camera;
    parts.displayCars = hall.displayCars;
    parts.menuUi = child("GaragePanel", *parts.canvas);
    parts.menuUi->addComponent<RectTransform>()->stretch();

    // Sets `parts.check`, which the menu takes a few lines below, so it has to come before the
    // menu.
    buildCatalogue(parts, hall, mainCar);
    GameObject* menuObject = GameObject::create("MainMenu");
    auto* menu = menuObject->addComponent<MainMenu>();
    menu->menuUi = parts.menuUi;
    menu->check = parts.check;
    menu->sfx = sfx;
    menu->clickSfx = Resources::load<AudioClip>(kButtonClickClip);
    menu->changeSfx = Resources::load<AudioClip>(kWhooshClip);
    menu->nextWindowSfx = Resources::load<AudioClip>(kWhooshClip);
    parts.menu = menu;
    // The catalogue and the menu point at each other. This half of the link has to wait until the
    // menu exists.
    parts.check->menu = menu;
    buildHallPanel(parts);
    // Creates the empty customisation and spoiler screens, so it stands before the calls that fill
    // them.
    buildCustomisationRoots(parts, hall);
    buildCustomiseScreens(parts);
    buildPaintScreen(parts);
    buildUpgradeWindow(parts);
    buildItemMenu(parts);
    buildCarWindow(parts, hall);
    buildReadouts(*parts.canvas);
    buildMenuScene(parts);
    buildDriverChoice(parts);

    GameObject* music = GameObject::create("MenuMusic");
    music->addComponent<AudioSource>();
    music->addComponent<MusicOn>();
}

}  // namespace

void registerGaragesScene() { SceneManager::registerScene(kGaragesScene, "Garages", buildGarages); }

}  // namespace skid::content
