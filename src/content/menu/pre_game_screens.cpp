// The screens of the main menu's smaller buttons: the how-to-play card that leads into the hall,
// and the notice that no free-coins video can be shown.
#include "content/menu/menu_builders.h"
#include "content/menu/menu_look.h"
#include "game/menu/notice_hold.h"

namespace skid::content {

using namespace menu_ui;

namespace {

constexpr const char* kControls =
    "DRIVE   arrows or WASD; the pad's stick and triggers\n"
    "HAND BRAKE   Space (pad A)        NITRO   Left Shift (pad X)\n"
    "DRIFT   hold a slide to fill the gauge and climb the multiplier\n"
    "STUNTS   in the air, drag the mouse to flip; the landing pays\n"
    "REWIND   hold Q      SLOW TIME   hold F      RESET   R      ON FOOT   E\n"
    "PAUSE   Escape (pad Start)";

}  // namespace

void buildPreGame(MenuParts& parts) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    GameObject* w = window("PreGameUI", *parts.menuRoot, "HOW TO PLAY");
    Transform& t = w->transform();
    label("Controls", t, kCentre, {0, 70}, {1000, 260}, kControls, 26, TextAnchor::MiddleCenter);
    label("Then", t, kCentre, {0, -110}, {900, 36}, "Pick a car in the garage, then drive it off.", 26,
          TextAnchor::MiddleCenter, look.gold);
    Button* go = button("Continue", t, kBottomRight, {-24, 24}, {400, 56}, "TO THE GARAGE  [ENTER]", look.buyButton,
                        on(menu, &MainMenu::Continue));
    navigate(*w, backButton(t, on(menu, &MainMenu::closePreGame)), go);
    menu.PreGameUI = w;
    parts.preGame = w;
}

void buildFreeCoinsNotice(MenuParts& parts) {
    const Look look;
    MainMenu& menu = *parts.garage->menu;
    // Over the main buttons, catching the pointer so that only OK answers it.
    GameObject* w = window("FineAdd", *parts.menuRoot, "");
    w->getComponent<UiImage>()->color = MenuLook{}.dim;
    GameObject* box = panel("Notice", w->transform(), kCentre, {}, {700, 280}, Color{0.04f, 0.06f, 0.11f, 0.97f});
    Transform& b = box->transform();
    label("Title", b, kTop, {0, -40}, {660, 50}, "FREE COINS", 38, TextAnchor::MiddleCenter, MenuLook{}.title)->bold = true;
    label("Text", b, kCentre, {0, 10}, {640, 90},
          "No video available right now.\nFree coins come with a rewarded video, and none can be shown here.", 24,
          TextAnchor::MiddleCenter);
    Button* ok = button("Ok", b, kBottom, {0, 24}, {220, 56}, "OK  [ENTER]", look.button, on(menu, &MainMenu::closefinefail));
    navigate(*w, ok, ok);
    // The main buttons' keys would act through it otherwise.
    auto* behind = parts.mainButtons->getComponent<CanvasGroup>();
    w->addComponent<NoticeHold>()->behind = behind ? behind : parts.mainButtons->addComponent<CanvasGroup>();
    menu.fineAdd = w;
    parts.fineAdd = w;
}

}  // namespace skid::content
