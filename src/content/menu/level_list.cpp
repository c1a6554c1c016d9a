/*
 * Builds two screens of level cards, one for single play and one for the multiplayer choice. Each
 * screen is made from two halves: a 3D set of cards with its own camera, and a canvas window with
 * the buttons, captions and keys. The Menu component on the set joins them: it holds the cards,
 * the record texts and the icons, and the buttons, keys and cards call its methods. The set has to
 * be built before the window's contents, because the buttons bind to the list and each caption
 * looks up its card by index.
 */
#include "content/menu/level_list.h"

#include <string>

#include "content/garage/garage_ui.h"
#include "content/meshes/mesh_builder.h"
#include "content/scene_parts.h"
#include "game/garage/main_menu.h"
#include "game/menu/card_caption.h"
#include "game/menu/menu.h"
#include "game/menu/menu_item.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace skid::content {

namespace {

using namespace garage_ui;

/// Scene values of the level list.
struct ListLook {
    Vec2 cardSize{1.1f, 0.7f};       // menu units
    float frameM = 0.04f;            // the background's rim round the picture
    // Negative z is the side that the card quads' normals point to.
    Vec3 cameraSpot{0.0f, -0.3f, -3.0f};
    float cameraFov = 55.0f;
    Color backdrop = Color::fromBytes(14, 20, 36);
    Color on = Color::white(), off = Color::white();
    Color onBkg = Color::fromBytes(70, 80, 100), offBkg = Color::fromBytes(255, 200, 60);
    Color onBkgLocked = Color::fromBytes(90, 90, 100);
    Color unlocked = Color::fromBytes(40, 170, 80), locked = Color::fromBytes(110, 110, 120);
    Color noRecord = Color{1.0f, 1.0f, 1.0f, 0.0f};  // a frame shows once it holds a record
    Color recordText = Color::fromBytes(20, 24, 36);
};

// Centred on the origin with the normal towards -z, so of two quads on one card the one with the
// smaller z is nearer to the list camera. Texture coordinates run from (0, 0) at the lower left to
// (1, 1) at the upper right.
std::shared_ptr<Mesh> quadMesh(Vec2 size, float z) {
    MeshBuilder builder;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    builder.quad({-hx, -hy, z}, {hx, -hy, z}, {hx, hy, z}, {-hx, hy, z}, {0, 0, -1}, Color::white(),
                 {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    return std::make_shared<Mesh>(builder.build("CardQuad"));
}

// Each call makes a material of its own, so colouring one part leaves the other cards alone. A
// null texture gives a plain quad to be coloured. The layer must be set on every part, since the
// list camera's mask lets no other layer through.
GameObject* quad(const std::string& name, Transform& parent, Vec2 size, float z, std::shared_ptr<Texture2D> texture) {
    GameObject* go = child(name, parent);
    go->setLayer(kLevelCardLayer);
    go->addComponent<MeshFilter>()->mesh = quadMesh(size, z);
    auto material = std::make_shared<Material>(name);
    if (texture) material->setMainTexture(std::move(texture));
    go->addComponent<MeshRenderer>()->materials.push_back(std::move(material));
    return go;
}

const char* kindName(LevelKind kind) {
    switch (kind) {
        case LevelKind::Race: return "RACE";
        case LevelKind::TimeTrial: return "TIME TRIAL";
        case LevelKind::Drift: return "DRIFT";
    }
    // Reached only by a value that is none of the three enumerators.
    return "";
}

// Stacks the card from quads at different depths: the background at 0.01 lies behind the picture
// at 0, while the PACK strip at -0.005 and the lock at -0.02 lie in front. The small steps keep
// the surfaces from competing for the same depth. k counts from 0, but the object's name and the
// number on the picture count from 1.
MenuItem* buildCard(Transform& cards, int k, const LevelCard& level, const ListLook& look, bool withLock) {
    GameObject* card = child("Level" + std::to_string(k + 1), cards);
    card->setLayer(kLevelCardLayer);
    auto* item = card->addComponent<MenuItem>();
    // One box for the whole card, as large as the picture; the background's rim lies outside it.
    card->addComponent<BoxCollider>()->setSize({look.cardSize.x, look.cardSize.y, 0.05f});
    // The picture is the first child: the menu tints it.
    quad("Picture", card->transform(), look.cardSize, 0.0f, levelPicture(level.kind, k + 1, level.theme));
    // The rim is added once for each side: 1.1 + 2 * 0.04 = 1.18 wide and 0.78 high.
    quad("Background", card->transform(), look.cardSize + Vec2{look.frameM, look.frameM} * 2.0f, 0.01f, nullptr);
    GameObject* contents = quad("PACK", card->transform(), {look.cardSize.x, 0.06f}, -0.005f, nullptr);
    // The strip is 0.06 high and its centre goes to -0.35 + 0.03 = -0.32, so its lower edge meets
    // the picture's. Its depth is already in the mesh, hence z stays 0.
    contents->transform().setLocalPosition({0.0f, -look.cardSize.y * 0.5f + 0.03f, 0.0f});
    contents->getComponent<MeshRenderer>()->material()->setColor(level.theme);
    if (withLock) {
        GameObject* lock = quad("LOCKLEVEL", card->transform(), {0.34f, 0.34f}, -0.02f, lockPicture());
        // Drawn with the see-through surfaces, so the ground round the padlock stays clear.
        lock->getComponent<MeshRenderer>()->material()->setColor(Color{1.0f, 1.0f, 1.0f, 0.99f});
        lock->setActive(false);
    }
    return item;
}

/// The level's name and records, hung under its card.
void buildCaption(Menu& list, Transform& screen, int k, const LevelCard& level, const ListLook& look, Camera& eye,
                  bool records) {
    GameObject* caption = placed("Caption" + std::to_string(k + 1), screen, kBottomLeft, {}, {300, 110});
    // Pivot at the top centre: the box hangs down from the point it is placed at.
    caption->getComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    // Lets the pointer through, so that a drag or tap on the text is not stopped by it.
    caption->addComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* follow = caption->addComponent<CardCaption>();
    // Card k must already be in menuItems.
    follow->card = &list.menuItems[static_cast<std::size_t>(k)]->transform();
    follow->camera = &eye;
    // 0.04 under the picture, at -0.35 - 0.04 = -0.39, which is level with the outer edge of the
    // background's rim.
    follow->anchor = {0.0f, -look.cardSize.y * 0.5f - 0.04f, 0.0f};
    follow->goneBeyond = 0.9f;  // a neighbour's caption would run into the centred one's
    Transform& box = caption->transform();
    label("Title", box, kTop, {0, 0}, {300, 30}, std::string("LEVEL ") + std::to_string(k + 1) + "  " + level.title, 22)->bold = true;
    label("Kind", box, kTop, {0, -28}, {300, 22}, kindName(level.kind), 16, TextAnchor::MiddleCenter, level.theme);
    // The multiplayer list passes false and keeps only title and kind; its record arrays are not
    // touched.
    if (!records) return;
    // Row 0 is the score at -54, row 1 the time 27 lower at -81.
    for (int row = 0; row < 2; ++row) {
        GameObject* frame = panel(row == 0 ? "ScoreFrame" : "TimeFrame", box, kTop, {0, -54.0f - 27.0f * row}, {240, 24},
                                  look.noRecord);
        Text* text = label("Text", frame->transform(), kCentre, {}, {240, 24}, "", 17, TextAnchor::MiddleCenter, look.recordText);
        text->bold = true;
        auto& texts = row == 0 ? list.highscore : list.besttimes;
        // Grown only when slot k is not there yet, so entries that exist are kept.
        if (static_cast<int>(texts.size()) <= k) texts.resize(static_cast<std::size_t>(k + 1));
        texts[static_cast<std::size_t>(k)] = text;
        // Both rows share one array: scores start at slot 0, times at kRecordScenes. This holds
        // only while there are at most kRecordScenes levels, as the next score would land on the
        // first time's slot.
        const std::size_t slot = static_cast<std::size_t>(k + row * SwipeMenu::kRecordScenes);
        if (list.border.size() <= slot) list.border.resize(slot + 1);
        list.border[slot] = frame->getComponent<UiImage>();
    }
}

// Returns window n and makes it only if its slot is empty, so a window put there earlier is kept
// and filled. Growing the array leaves null in the slots between, which a later call takes as
// still to be made.
GameObject* windowSlot(MenuParts& parts, std::size_t n, const std::string& name) {
    if (parts.raceWindow.size() <= n) parts.raceWindow.resize(n + 1, nullptr);
    if (!parts.raceWindow[n]) {
        GameObject* window = child(name, *parts.canvas);
        window->addComponent<RectTransform>()->stretch();
        window->setActive(false);
        parts.raceWindow[n] = window;
    }
    return parts.raceWindow[n];
}

/// The 3D set of one list: the cards and the camera that sees only them, far from the hall.
Menu* buildCarousel(const std::string& name, Vec3 spot, bool multiplayer, const ListLook& look, Camera*& eye) {
    GameObject* set = GameObject::create(name);
    set->setActive(false);  // the list is created when first shown
    set->transform().setPosition(spot);
    auto* lens = child("ListCamera", set->transform(), look.cameraSpot)->addComponent<Camera>();
    lens->fieldOfView = look.cameraFov;
    lens->depth = 5.0f;
    lens->clearFlags = CameraClear::SolidColor;
    lens->backgroundColor = look.backdrop;
    // A mask with the single bit of the card layer; tapLayerMask below uses the same bit, so what
    // can be tapped is what this camera sees.
    lens->cullingMask = 1u << kLevelCardLayer;
    // Handed back through the parameter, since the return value is the list and the captions need
    // the camera too.
    eye = lens;

    auto* list = set->addComponent<Menu>();
    list->multiplayer = multiplayer;
    list->isMultiplayer = multiplayer;
    list->tapCamera = lens;
    list->tapLayerMask = 1 << kLevelCardLayer;
    list->on = look.on;
    list->off = look.off;
    list->onBkg = look.onBkg;
    list->offBkg = look.offBkg;
    list->onBkgLocked = look.onBkgLocked;
    list->unlockedColor = look.unlocked;
    list->lockedColor = look.locked;
    GameObject* cards = child("Cards", set->transform());
    const auto& levels = levelCards();
    // Pushed in level order, so that index k means the same level in menuItems, in levelCards()
    // and in the captions. Only the single-player cards get a lock.
    for (int k = 0; k < static_cast<int>(levels.size()); ++k)
        list->menuItems.emplace_back(buildCard(cards->transform(), k, levels[static_cast<std::size_t>(k)], look, !multiplayer));
    return list;
}

void buildList(MenuParts& parts, std::size_t n, bool multiplayer) {
    const ListLook look;
    const Look ui;
    GameObject* window = windowSlot(parts, n, multiplayer ? "MultiplayerLevels" : "LevelList");
    Transform& screen = window->transform();
    Camera* eye = nullptr;
    // Both sets lie 400 under the origin. They share one layer, so the 40 between them in z is
    // what keeps their cards apart.
    Menu* list = buildCarousel(multiplayer ? "MultiplayerCarousel" : "LevelCarousel",
                               {0.0f, -400.0f, multiplayer ? 40.0f : 0.0f}, multiplayer, look, eye);
    list->menu = parts.garage ? parts.garage->menu : nullptr;
    // The set is created outside the canvas, so the window has to be told to carry it along.
    window->addComponent<ShowAlong>()->objects.emplace_back(&list->gameObject());

    label("Title", screen, kTop, {0, -76}, {700, 56}, multiplayer ? "HOST A LEVEL" : "LEVELS", ui.titleSize)->bold = true;
    Button* prev = button("Prev", screen, kLeft, {32, 83}, {150, 70}, "<  PREV", ui.button, *list, &Menu::clickPrev);
    Button* next = button("Next", screen, kRight, {-32, 83}, {150, 70}, "NEXT  >", ui.button, *list, &Menu::clickNext);
    Button* play = button("Play", screen, kBottom, {0, 60}, {240, 76}, "", look.unlocked, *list, &Menu::StartLevel);
    auto* icon = placed("PlayIcon", play->transform(), kCentre, {}, {52, 52})->addComponent<UiImage>();
    // Leaves pointer hits to the button beneath the icon.
    icon->raycastTarget = false;
    list->unlockImg = Sprite::create(playPicture());
    list->lockImg = Sprite::create(lockPicture());
    icon->sprite = list->unlockImg;
    list->nextBTN = &next->gameObject();
    list->prevBTN = &prev->gameObject();
    list->playBTN = play->targetGraphic;
    list->playImg = icon;
    prev->gameObject().setActive(false);
    // The handler runs long after this function has returned, so it keeps handles and tests each
    // before use. Without a garage the menu handle is empty and the handler shows the menu window
    // itself.
    Handle<GameObject> shown(window), mainWindow(parts.menuWindow);
    Handle<MainMenu> menu(parts.garage ? parts.garage->menu : nullptr);
    Button* back = button("Back", screen, kBottomLeft, {24, 24}, {200, 60}, "BACK  [ESC]", ui.button, [shown, mainWindow, menu] {
        if (shown) shown->setActive(false);
        // The menu puts back what the race window stood in for: the main buttons and the hall's camera.
        if (menu)
            menu->clickRaceWindowCancel();
        else if (mainWindow)
            mainWindow->setActive(true);
    });
    label("Keys", screen, kBottom, {0, 24}, {760, 26}, "LEFT / RIGHT choose   RETURN play   or drag and tap the cards", 18);
    if (multiplayer) {
        GameObject* notice = panel("Notice", screen, kCentre, {0, 170}, {620, 56}, ui.panel);
        label("Text", notice->transform(), kCentre, {}, {620, 56}, "Multiplayer comes in a later version", 26,
              TextAnchor::MiddleCenter, ui.gold);
        notice->setActive(false);
        list->multiplayerNotice = notice;
    }
    // Done last, when all the cards exist. Each handler keeps its own copy of k, so the third card
    // calls chooseCard(2).
    for (int k = 0; k < static_cast<int>(list->menuItems.size()); ++k) {
        buildCaption(*list, screen, k, levelCards()[static_cast<std::size_t>(k)], look, *eye, !multiplayer);
        Handle<Menu> alive(list);
        list->menuItems[static_cast<std::size_t>(k)]->OnClick.push_back([alive, k] {
            if (alive) alive->chooseCard(k);
        });
    }
    // Each key is given the button itself, so that key and click share one handler.
    shortcut(*window, Key::Left, "", {prev});
    shortcut(*window, Key::Right, "", {next});
    shortcut(*window, Key::Return, "", {play});
    shortcut(*window, Key::Escape, "", {back});
}

}  // namespace

// Built on the first call and shared by reference afterwards. An entry's index decides the number
// on its card and the value passed to chooseCard, so inserting a level in the middle renumbers
// those after it.
const std::vector<LevelCard>& levelCards() {
    // Map modes do not follow the card order: the first card carries 7, the fifth 6.
    static const std::vector<LevelCard> cards{
        {"RING SPRINT", LevelKind::TimeTrial, 7, Color::fromBytes(40, 140, 230)},
        {"SLIDE SCHOOL", LevelKind::Drift, 8, Color::fromBytes(230, 110, 40)},
        {"THREE TO BEAT", LevelKind::Race, 9, Color::fromBytes(200, 40, 70)},
        {"TWO LAP DASH", LevelKind::TimeTrial, 10, Color::fromBytes(30, 170, 150)},
        {"GRAND PRIX", LevelKind::Race, 6, Color::fromBytes(150, 60, 200)},
        {"DRIFT KING", LevelKind::Drift, 11, Color::fromBytes(220, 170, 30)},
    };
    return cards;
}

// The slot numbers are fixed by the main menu's buttons: LEVELS opens race window 0 and
// MULTIPLAYER opens 1.
void buildLevelLists(MenuParts& parts) {
    buildList(parts, 0, false);
    buildList(parts, 1, true);
}

}  // namespace skid::content
