/*
 * Builds the map-choice window: six cards stacked in one place, of which one starts visible, and
 * the selector that owns the browsing and buying. Each card adds its object, its buy and play
 * groups and its two prices to the selector's lists, so an area's number is its index in all of
 * them. Button clicks go to the selector with that number, and the window's arrows and the G key
 * are wired once for all cards.
 */
#include "content/menu/map_select.h"

#include <string>

#include "content/audio/sounds.h"
#include "content/garage/garage_ui.h"
#include "content/garage/garage_parts.h"
#include "content/menu/map_pictures.h"
#include "content/menu/menu_parts.h"
#include "content/scene_parts.h"
#include "game/garage/main_menu.h"
#include "game/menu/select_map.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/resources.h"

namespace skid::content {

using namespace garage_ui;

namespace {

struct SelectLook {
    Color backdrop{0.03f, 0.04f, 0.07f, 0.9f};
    Color card{0.09f, 0.12f, 0.19f, 0.96f};
    Color muted = Color::fromBytes(150, 160, 180);
    Color open = Color::fromBytes(110, 230, 120);
    Color play = Color::fromBytes(240, 140, 20);
    Color dotOff = Color::fromBytes(70, 80, 100);
    Color dotOn = Color::fromBytes(255, 200, 60);
    // The widths add up to the card: 24 margin, 420 picture, 32 gap up to columnX at 476, then 420
    // of column, which ends 24 short of 920. Change one and the others have to follow.
    Vec2 cardSize{920, 468};
    float pictureSide = 420.0f;
    float columnX = 476.0f;   // the right-hand column's left edge inside the card
    float columnW = 420.0f;
};

/// A price with its currency and the buy button beside it.
Button* offer(const std::string& name, Transform& parent, float y, const std::string& currency, int amount, Color tint,
              Color buttonColor, const std::string& caption) {
    const Look look;
    const SelectLook k;
    GameObject* price = panel(name + "Price", parent, kTopLeft, {0, y}, {230, 60}, Color{0, 0, 0, 0.35f});
    label("Currency", price->transform(), kLeft, {12, 0}, {90, 60}, currency, look.buttonSize, TextAnchor::MiddleLeft, tint);
    label("Amount", price->transform(), kRight, {-12, 0}, {130, 60}, std::to_string(amount), look.readoutSize,
          TextAnchor::MiddleRight, tint);
    // Starts 12 past the 230 wide price panel and fills the rest of the column, 420 - 242 = 178.
    // The click handler is left empty, because buildCard adds it with the area's number.
    return button(name, parent, kTopLeft, {242, y}, {k.columnW - 242, 60}, caption, buttonColor, {});
}

struct CardButtons {
    Button* play = nullptr;
    Button* coins = nullptr;
    Button* gems = nullptr;
};


// Has to be called once per area in rising order: it appends one entry to each of five selector
// lists, and a skipped or repeated area would shift every later card against its price and
// buttons.
CardButtons buildCard(SelectMap& selector, Transform& ui, int area, const MapCard& card, const MapSelectValues& v) {
    const Look look;
    const SelectLook k;
    GameObject* cardObject = panel("Map" + std::to_string(area), ui, kCentre, {0, -16}, k.cardSize, k.card);
    Transform& c = cardObject->transform();
    auto* picture = placed("Picture", c, kLeft, {24, 0}, {k.pictureSide, k.pictureSide})->addComponent<UiImage>();
    picture->sprite = areaMapSprite(area);
    picture->raycastTarget = false;

    GameObject* column = placed("Column", c, kTopLeft, {k.columnX, -24}, {k.columnW, k.cardSize.y - 48});
    Transform& col = column->transform();
    label("Area", col, kTopLeft, {0, 0}, {k.columnW, 28}, "AREA " + std::to_string(area + 1) + " OF 6", 20,
          TextAnchor::MiddleLeft, k.muted);
    Text* name = label("Name", col, kTopLeft, {0, -32}, {k.columnW, 56}, card.name, look.titleSize, TextAnchor::MiddleLeft);
    name->bold = true;
    label("Blurb", col, kTopLeft, {0, -96}, {k.columnW, 64}, card.blurb, 22, TextAnchor::UpperLeft, k.muted);

    GameObject* buy = placed("Buy", col, kTopLeft, {0, -200}, {k.columnW, 140});
    CardButtons b;
    b.coins = offer("BuyCoins", buy->transform(), 0, "COINS", card.coins, look.gold, look.buyButton, "BUY");
    b.gems = offer("BuyGems", buy->transform(), -76, "GEMS", card.gems, look.gem, look.gemButton, "BUY  [G]");
    // The click handlers hold a handle instead of the raw pointer, so a click after the selector
    // is gone does nothing.
    Handle<SelectMap> alive(&selector);
    b.coins->addListener([alive, area] { if (alive) alive->unlock(area); });
    b.gems->addListener([alive, area] { if (alive) alive->unlockViaGems(area); });

    // Takes the same spot as the buy group, so just one of the two may be active at a time. The
    // card is built as not yet owned, with this group hidden.
    GameObject* play = placed("Play", col, kTopLeft, {0, -200}, {k.columnW, 140});
    label("Open", play->transform(), kTopLeft, {0, 0}, {k.columnW, 40}, "YOURS TO DRIVE", look.buttonSize,
          TextAnchor::MiddleLeft, k.open)->bold = true;
    b.play = button("PlayButton", play->transform(), kTopLeft, {0, -56}, {k.columnW, 76}, "PLAY", k.play, {});
    b.play->addListener([alive, area] { if (alive) alive->play(area); });
    play->setActive(false);

    // Which of the six this is.
    GameObject* dots = placed("Dots", c, kBottom, {k.columnX * 0.5f + 12, 20}, {6 * 26, 14});
    // Dots are 16 wide on a step of 26, which leaves gaps of 10; the last one starts at 130.
    for (int i = 0; i < 6; ++i)
        panel("Dot" + std::to_string(i), dots->transform(), kLeft, {static_cast<float>(i) * 26, 0}, {16, 14},
              i == area ? k.dotOn : k.dotOff);

    selector.maps.emplace_back(cardObject);
    selector.unlockBtn.emplace_back(buy);
    selector.playBtn.emplace_back(play);
    selector.prices.push_back(card.coins);
    selector.pricesGems.push_back(card.gems);
    cardObject->setActive(area == v.firstCard);
    return b;
}

}  // namespace

SelectMap* buildMapSelect(MenuParts& parts, const MapSelectValues& v) {
    const Look look;
    const SelectLook k;
    // The menu's map-choice window, with its title, its BACK and its keyboard and pad focus.
    GameObject* window = parts.selectMap.at(0);
    Transform& ui = window->transform();

    // On an object of its own that is always up: the start area opens when the menu does, not
    // when the screen is first shown.
    auto* selector = GameObject::create("SelectMap")->addComponent<SelectMap>();
    // `Menu` and `menu` are two different fields: the first takes the game-type screen, the second
    // the main menu component.
    selector->Menu = parts.typeMap;
    selector->select = window;
    selector->menu = parts.garage->menu;
    selector->sfx = parts.garage->sfx;
    selector->nextSfx = Resources::load<AudioClip>(kWhooshClip);
    selector->purchaseSFX = Resources::load<AudioClip>(kCoinClip);
    // Must name the card that buildCard left active; both read firstCard, so they agree from the
    // start.
    selector->currentMap = v.firstCard;

    // Gathers every card's gem button in area order, so that one G shortcut serves all the cards
    // and needs no new wiring as the player browses.
    std::vector<Button*> gems;
    for (int area = 0; area < SelectMap::kAreas; ++area)
        gems.push_back(buildCard(*selector, ui, area, v.cards[static_cast<std::size_t>(area)], v).gems);
    button("Prev", ui, kLeft, {16, -16}, {80, 140}, "<", look.button, *selector, &SelectMap::Prev);
    Button* next = button("Next", ui, kRight, {-16, -16}, {80, 140}, ">", look.button, *selector, &SelectMap::Next);
    label("Keys", ui, kBottom, {0, 8}, {1000, 26}, "G / PAD X  buy with gems", 18,
          TextAnchor::MiddleCenter, k.muted);
    // The focus starts on the next card, so RETURN browses until the arrows move it.
    if (auto* focus = window->getComponent<FocusNavigator>()) focus->first = next;
    shortcut(*window, Key::G, "Boost", gems);
    return selector;
}

}  // namespace skid::content
