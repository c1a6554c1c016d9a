// The daily reward window: the five days of the cycle, today's prize, the messages, CLAIM and close.
#include "content/menu/menu_builders.h"
#include "content/menu/menu_look.h"
#include "game/menu/reward_screen.h"

namespace skid::content {

using namespace menu_ui;

namespace {
// Five tiles and four gaps take 5 * 200 + 4 * 20 = 1080 units, so a change to either constant
// moves and resizes the whole row.
constexpr float kTileWidth = 200.0f, kTileGap = 20.0f;
}

void buildRewardWindow(MenuParts& parts, Transform& root) {
    const Look look;
    const MenuLook menuLook;
    MainMenu& menu = *parts.garage->menu;
    GameObject* w = window("RewardWindow", root, "DAILY REWARD");
    // The screen component sits on the window itself. The rest of the function fills in its widget
    // pointers, so a tile, label or button left out here leaves that pointer unset.
    auto* screen = w->addComponent<RewardScreen>();
    screen->table.randomRewardQuantList = {250, 500, 750, 1000, 1500};
    screen->table.randomRewardQuantListGems = {2, 3, 5, 8};
    screen->todayBack = Color::fromBytes(40, 120, 220);
    screen->otherBack = Color::fromBytes(36, 44, 62);
    screen->gemsIcon = look.gem;
    screen->creditsIcon = look.gold;
    screen->surprizeIcon = Color::fromBytes(240, 110, 90);

    Transform& t = w->transform();
    const float rowWidth = 5 * kTileWidth + 4 * kTileGap;
    for (int d = 0; d < 5; ++d) {
        // Centres the row on x = 0: the first tile sits at -540 + 100 = -440, each next one 220
        // further right, and the fifth at 440.
        const float x = -rowWidth / 2 + kTileWidth / 2 + (kTileWidth + kTileGap) * static_cast<float>(d);
        GameObject* tile = panel("Day" + std::to_string(d + 1), t, kCentre, {x, 40}, {kTileWidth, 240}, screen->otherBack);
        Transform& tt = tile->transform();
        // A reference into the screen's own tiles, so the assignments below land in the component.
        // The index follows the day order, left to right.
        RewardScreen::Tile& view = screen->tiles[static_cast<std::size_t>(d)];
        view.back = tile->getComponent<UiImage>();
        view.day = label("DayText", tt, kTop, {0, -14}, {kTileWidth, 40}, "", 28);
        view.day->bold = true;
        view.icon = panel("Icon", tt, kCentre, {0, 6}, {84, 84}, Color::white())->getComponent<UiImage>();
        view.amount = label("Amount", tt, kBottom, {0, 16}, {kTileWidth, 36}, "", 22);
    }
    screen->message = label("Message", t, kCentre, {0, -130}, {1100, 34}, "", 24, TextAnchor::MiddleCenter, look.gold);
    screen->dialogMessage = label("DialogMessage", t, kCentre, {0, -170}, {1100, 34}, "", 22);
    // The listener holds a handle and tests it before use, so a press after the screen is gone
    // does nothing.
    Handle<RewardScreen> alive(screen);
    Button* claim = button("Claim", t, kBottom, {-150, 80}, {260, 60}, "CLAIM  [ENTER]", look.buyButton, [alive] {
        if (alive) alive->Claim();
    });
    screen->claim = claim;
    Button* close = button("Close", t, kBottom, {150, 80}, {260, 60}, "CLOSE  [ESC]", menuLook.back,
                           on(menu, &MainMenu::closeRewardSreen));
    // Close goes in as the way back and claim as the forward button, matching the ESC and ENTER
    // shown on their labels.
    navigate(*w, close, claim);
    parts.rewardWindow = w;
    menu.rewardWindow = w;
}

}  // namespace skid::content
