// The main menu's buttons and the screens they open: game type, single-player modes with the
// stunt-drive maps, the story maps, the credits, and the empty windows other builders fill.
#include "content/levels/levels.h"
#include "content/menu/menu_builders.h"
#include "content/menu/menu_look.h"
#include "game/menu/rate_btn.h"

namespace skid::content {

using namespace menu_ui;

namespace {

/// A window for another builder to fill, closed by its back button.
GameObject* emptyWindow(const std::string& name, Transform& parent, const std::string& title, std::function<void()> back) {
    // The back button is the only control made here; whoever fills the window need not provide a
    // way out.
    GameObject* w = window(name, parent, title);
    navigate(*w, backButton(w->transform(), std::move(back)));
    return w;
}

// Makes the game type screen and the single-player screen, the latter with two groups of buttons
// that take turns. Every screen is stored twice at the end: in MainMenu, whose methods the buttons
// call, and in parts. Both parts.garage and its menu must be set, as they are used without a test.
void buildTypeScreens(MenuParts& parts, Transform& root) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    GameObject* type = window("TypeMap", root, "GAME TYPE");
    // Over the menu window's own dimming only: the type camera's circling view shows through.
    type->getComponent<UiImage>()->color = Color::clear();
    Transform& t = type->transform();
    columnButton(t, 0, "Single", "SINGLE PLAYER", look.button, on(menu, &MainMenu::openTypeSingle));
    // The argument is the race window's number: 1 is the multiplayer list, 0 in the LEVELS button
    // below is the single-player one.
    columnButton(t, 1, "Multi", "MULTIPLAYER", look.button, on(menu, &MainMenu::clickRaceWindow, 1));
    parts.mapsButton = columnButton(t, 2, "Maps", "MAPS", look.button, on(menu, &MainMenu::openChoose, 0));
    navigate(*type, backButton(t, on(menu, &MainMenu::closeType)));

    GameObject* single = window("TypeSingle", root, "SINGLE PLAYER");
    single->getComponent<UiImage>()->color = Color::clear();
    Transform& s = single->transform();
    // The mode buttons get a parent of their own, so that they can be hidden together while the
    // window's title stays.
    GameObject* choose = child("ChooseMenu", s);
    choose->addComponent<RectTransform>()->stretch();
    Transform& c = choose->transform();
    columnButton(c, 0, "Levels", "LEVELS", look.button, on(menu, &MainMenu::clickRaceWindow, 0));
    columnButton(c, 1, "FreeRide", "FREE RIDE", look.buyButton, on(menu, &MainMenu::FreeRide));
    columnButton(c, 2, "OldMap", "OLD MAP", look.button, on(menu, &MainMenu::oldMap));
    columnButton(c, 3, "StuntDrive", "STUNT DRIVE", look.gemButton, on(menu, &MainMenu::openStuntDrive));
    navigate(*single, backButton(s, on(menu, &MainMenu::backTypeSingle)));

    // In place of the mode buttons, under the screen's own title.
    GameObject* stunt = child("StuntDrive", s);
    stunt->addComponent<RectTransform>()->stretch();
    // Starts hidden because it covers the same area as the mode buttons. STUNT DRIVE above calls
    // openStuntDrive, and this group's own back button calls closeStuntDrive.
    stunt->setActive(false);
    Transform& sd = stunt->transform();
    label("Subtitle", sd, kTop, {0, -150}, {600, 48}, "STUNT DRIVE", 30, TextAnchor::MiddleCenter, look.gold)->bold = true;
    // Rows start at 1 because the subtitle takes the place of row 0. The braces make a plain int
    // of the scene constant and would not compile if the value had to be narrowed.
    columnButton(sd, 1, "Airfield", "AIRFIELD", look.button, on(menu, &MainMenu::PlayMap, int{kAirfieldScene}));
    columnButton(sd, 2, "MountainPass", "MOUNTAIN PASS", look.button, on(menu, &MainMenu::PlayMap, int{kMountainPassScene}));
    navigate(*stunt, backButton(sd, on(menu, &MainMenu::closeStuntDrive)));

    menu.typeMap = type;
    menu.TypeSingle = single;
    menu.chooseMenu = choose;
    menu.stuntDrive = stunt;
    parts.typeMap = type;
    parts.typeSingle = single;
    parts.stuntDrive = stunt;
}

void buildStoryAndCredits(MenuParts& parts, Transform& root) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    // The story hangs on menuRoot, whereas the credits below go under `root`, which the caller
    // sets to the menu window.
    GameObject* story = window("Story", *parts.menuRoot, "STORY");
    Transform& st = story->transform();
    columnButton(st, 0, "Play1", "CIRCUIT", look.button, on(menu, &MainMenu::Play1));
    columnButton(st, 1, "Play2", "OLD TOWN", look.button, on(menu, &MainMenu::Play2));
    columnButton(st, 2, "Play3", "HARBOUR", look.button, on(menu, &MainMenu::Play3));
    navigate(*story, backButton(st, on(menu, &MainMenu::backStory)));
    menu.story = story;
    parts.story = story;

    GameObject* credits = window("Credits", root, "CREDITS");
    label("Lines", credits->transform(), kCentre, {0, 20}, {900, 300},
          "SKIDORA\n\nGame, cars, maps and music made in code\n\nThanks for playing!", 28, TextAnchor::MiddleCenter);
    navigate(*credits, backButton(credits->transform(), on(menu, &MainMenu::backCredits)));
    menu.creditsCanvas = credits;
    parts.credits = credits;
}

}  // namespace

// Builds the button column first and then the screens it leads to. That order works because the
// handlers only name MainMenu methods; the screens themselves are stored in the menu by the time
// this function returns, so no button may be pressed before then. parts.garage, its menu and
// parts.menuWindow must already exist.
void buildMainScreens(MenuParts& parts) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    Transform& root = parts.menuWindow->transform();

    GameObject* buttons = child("MainButtons", root);
    buttons->addComponent<RectTransform>()->stretch();
    Transform& b = buttons->transform();
    label("Title", b, kTop, {0, -84}, {900, 70}, "SKIDORA", 60, TextAnchor::MiddleCenter, MenuLook{}.title)->bold = true;
    auto* rate = buttons->addComponent<RateBTN>();
    // The click handler outlives this function, so it holds a handle and tests it instead of
    // keeping the raw pointer.
    Handle<RateBTN> rater(rate);
    Button* play = columnButton(b, 0, "Play", "PLAY  [P]", look.buyButton, on(menu, &MainMenu::openType));
    Button* garage = columnButton(b, 1, "Garage", "GARAGE  [G]", look.button, on(menu, &MainMenu::openGarage));
    Button* ride = columnButton(b, 2, "FreeRide", "FREE RIDE  [F]", look.button, on(menu, &MainMenu::FreeRide));
    // Takes two calls, hence a lambda with its own handle. The type screen is opened first, since
    // its own MAPS button is the other way to openChoose(0) and the player arrives by the same
    // path.
    Button* maps = columnButton(b, 3, "Maps", "MAPS  [M]", look.button, [alive = Handle<MainMenu>(&menu)] {
        if (!alive) return;
        alive->openType();
        alive->openChoose(0);
    });
    Button* story = columnButton(b, 4, "Story", "STORY  [S]", look.button, on(menu, &MainMenu::clickStory));
    columnButton(b, 5, "Credits", "CREDITS", look.button, on(menu, &MainMenu::Credits));
    Button* howTo = columnButton(b, 6, "HowToPlay", "HOW TO PLAY  [H]", look.button, on(menu, &MainMenu::openPreGame));
    // The last rows take two buttons each, so that the column keeps clear of the keys line.
    const MenuLook column;
    // Two halves and a gap of 6 fill exactly one full button. For a width of 300, half is 147 and
    // side 76.5, so the inner edges lie at -3 and 3 and the outer ones at -150 and 150.
    const Vec2 half{(column.buttonSize.x - 6.0f) / 2.0f, column.buttonSize.y};
    const float side = (column.buttonSize.x - half.x) / 2.0f;
    // Rows count on from the column above, which uses 0 to 6, so the pairs take 7 and 8. x is the
    // offset from the column's middle, -side for the left button and side for the right.
    auto pair = [&](int row, const char* name, const char* caption, Color color, std::function<void()> onClick, float x) {
        return button(name, b, kTop, {x, -150.0f - column.buttonStep * static_cast<float>(row)}, half, caption, color,
                      std::move(onClick));
    };
    pair(7, "Rate", "RATE", look.gemButton, [rater] {
        if (rater) rater->rate();
    }, -side);
    pair(7, "MoreGames", "MORE GAMES", look.gemButton, on(menu, &MainMenu::moregames), side);
    pair(8, "FreeCoins", "FREE COINS", column.coins, on(menu, &MainMenu::clickFree), -side);
    // The exit screen's builder wires it.
    pair(8, "Exit", "EXIT  [ESC]", column.back, nullptr, side);
    // Null because the main buttons have no screen to go back to.
    navigate(*buttons, nullptr, play);
    // These letters have to match the ones written in the captions above. The buttons were kept in
    // variables for this.
    shortcut(*buttons, Key::P, "", {play});
    shortcut(*buttons, Key::G, "", {garage});
    shortcut(*buttons, Key::F, "", {ride});
    shortcut(*buttons, Key::M, "", {maps});
    shortcut(*buttons, Key::S, "", {story});
    shortcut(*buttons, Key::H, "", {howTo});
    menu.menuCanvas = buttons;
    parts.mainButtons = buttons;

    buildTypeScreens(parts, root);
    buildStoryAndCredits(parts, root);
    // One window only, at index 0, the number that both MAPS buttons pass to openChoose.
    parts.selectMap = {emptyWindow("SelectMap0", root, "MAPS", on(menu, &MainMenu::closeChoose))};
    // parts.selectMap was replaced, but the menu's list is appended to, so the two agree by index
    // only if the menu's list was empty before.
    for (GameObject* w : parts.selectMap) menu.selectMap.emplace_back(w);
}

}  // namespace skid::content
