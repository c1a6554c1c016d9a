/*
 * Supplies the upgrade price tables and builds the window that spends them. Each statistic is a
 * row with a name, level pips and two purchase buttons, and the row number ties everything
 * together: it indexes the names, the lists in the UpgradeCars component and the argument sent to
 * unlockStat or unlockStatGem. UpgradeRowKeys works on that same component for keyboard use. The
 * window is built inactive and opened from the hall's upgrade button.
 */
#include "content/garage/upgrade_screens.h"

#include <string>

#include "content/garage/garage_ui.h"
#include "content/scene_parts.h"
#include "game/garage/upgrade_cars.h"
#include "game/garage/upgrade_keys.h"

namespace skid::content {

using namespace garage_ui;

// The position of a name is the row number passed on when buying, so reordering the names alone
// would label one statistic and upgrade another. The list is built on the first call and lives
// until the program ends, so the reference stays valid.
const std::vector<const char*>& statisticNames() {
    static const std::vector<const char*> names{"ENGINE", "TOP SPEED", "HANDLING", "AIR CONTROL", "TURBO"};
    return names;
}

// The leading 0 is filler that lets a level be used directly as the index: level 1 to 2 costs
// prices[1] = 500, level 9 to 10 costs prices[9] = 9500. Taking one statistic all the way costs
// 32000 coins, about 40 minutes at the rate below.
const std::vector<int>& upgradeCoinPrices() {
    // About 800 coins a minute of free ride: the first steps take a minute, the last ones ten.
    static const std::vector<int> prices{0, 500, 800, 1200, 1800, 2600, 3600, 5000, 7000, 9500};
    return prices;
}

// Indexed like the coin prices and kept at the same length, since every step can be bought either
// way. A full statistic costs 81 gems.
const std::vector<int>& upgradeGemPrices() {
    static const std::vector<int> prices{0, 3, 4, 5, 6, 8, 10, 12, 15, 18};
    return prices;
}

namespace {
// Row offsets are negative because they run down from the window's top edge. Pips 24 wide at a
// step of 30 leave gaps of 6.
struct WindowLook {
    Vec2 size{1000.0f, 520.0f};
    float firstRowY = -110.0f, rowStep = 70.0f;
    float pipX = 250.0f, pipStep = 30.0f;
    Vec2 pip{24.0f, 24.0f};
    Color pipOn = Color::fromBytes(110, 230, 120), pipOff{1, 1, 1, 0.15f};
};

// Maps a row number to the component's five separately named pip lists. The row is not checked and
// must be 0 to 4, so a sixth statistic needs a sixth list here as well as a name.
std::vector<Handle<UiImage>>& pipRow(UpgradeCars& up, int row) {
    std::vector<Handle<UiImage>>* rows[] = {&up.block1, &up.block2, &up.block3, &up.block4, &up.block5};
    return *rows[row];
}
}  // namespace

// The canvas, menuUi and upgradeButton in `parts` must already be set; they are used without a
// test.
void buildUpgradeWindow(GarageParts& parts) {
    const Look look;
    const WindowLook w;
    GameObject* window = panel("UpgradeWindow", *parts.canvas, kCentre, {0, -20}, w.size, look.panel);
    Transform& root = window->transform();
    auto* up = window->addComponent<UpgradeCars>();
    up->upgradeWindow = window;
    up->playerUI = parts.menuUi;
    up->priceStats = upgradeCoinPrices();
    up->priceStatsGem = upgradeGemPrices();
    up->colorOn = w.pipOn;
    up->colorOff = w.pipOff;
    auto* keys = window->addComponent<UpgradeRowKeys>();
    keys->window = up;
    keys->normalColor = look.text;
    keys->chosenColor = look.gold;
    label("Title", root, kTop, {0, -16}, {600, 56}, "UPGRADES", look.titleSize)->bold = true;

    Handle<UpgradeCars> alive(up);
    const auto& names = statisticNames();
    // Each pass appends one entry to every per-row list, so index i means the same statistic in
    // all of them.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Row 0 sits at -110 and row 4 at -110 - 70 * 4 = -390.
        const float y = w.firstRowY - w.rowStep * i;
        up->stats.push_back(1);
        keys->rowNames.emplace_back(label(std::string("Name") + names[i], root, kTopLeft, {24, y}, {220, 56}, names[i],
                                          look.buttonSize, TextAnchor::MiddleLeft));
        // The extra 16 centres a 24 high pip in the 56 high row: (56 - 24) / 2. All pips start in
        // the off colour, and their order in the list is left to right.
        for (int j = 0; j < UpgradeCars::kTopLevel; ++j)
            pipRow(*up, i).emplace_back(panel("Pip", root, kTopLeft, {w.pipX + w.pipStep * j, y - 16}, w.pip, w.pipOff)
                                            ->getComponent<UiImage>());
        // Both prices and both buttons of a row share this parent, which is what goes into
        // upgradeButtons, so the component can switch a row's purchases as one.
        GameObject* buy = placed("Buy" + std::to_string(i), root, kTopRight, {-16, y}, {400, 56});
        up->priceText.emplace_back(label("Coins", buy->transform(), kLeft, {0, 0}, {90, 56}, "0", look.readoutSize,
                                         TextAnchor::MiddleRight, look.gold));
        // The row number is captured by value; a reference to the loop variable would dangle by
        // the time the button is pressed.
        button("BuyCoins", buy->transform(), kLeft, {100, 0}, {100, 56}, "BUY", look.buyButton, [alive, i] {
            if (alive) alive->unlockStat(i);
        });
        up->priceTextGem.emplace_back(label("Gems", buy->transform(), kLeft, {200, 0}, {80, 56}, "0", look.readoutSize,
                                            TextAnchor::MiddleRight, look.gem));
        button("BuyGems", buy->transform(), kLeft, {290, 0}, {100, 56}, "BUY", look.gemButton, [alive, i] {
            if (alive) alive->unlockStatGem(i);
        });
        up->upgradeButtons.emplace_back(buy);
    }
    label("Keys", root, kBottom, {0, 70}, {900, 26}, "UP / DOWN choose, RETURN buys with coins, G with gems", 18);
    Button* back = button("Back", root, kBottomLeft, {24, 16}, {200, 50}, "BACK  [ESC]", look.button, *up,
                          &UpgradeCars::closeStats);
    shortcut(*window, Key::Escape, "", {back});
    window->setActive(false);

    // The hall's upgrade button beside an owned car opens it.
    parts.upgradeButton->interactable = true;
    parts.upgradeButton->addListener([alive] {
        if (alive) alive->openStats();
    });
    // The caption is changed only if the button has a Label child with a Text; otherwise the
    // button works with its old caption.
    if (Transform* caption = parts.upgradeButton->transform().find("Label"))
        if (auto* text = caption->gameObject().getComponent<Text>()) text->text = "UPGRADE  [U]";
    shortcut(*parts.menuUi, Key::U, "Reset", {parts.upgradeButton});
}

}  // namespace skid::content
