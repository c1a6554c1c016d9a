// Build index 4, "Garages": the menu and garage. For now it holds the player's level and wallet
// read-outs and the menu music; the garage hall and menus are built on top of it.
#include "content/content.h"
#include "game/state/level_line.h"
#include "game/state/music_on.h"
#include "game/state/player_coins.h"
#include "game/state/sfx_play.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace skid::content {

namespace {
struct GaragesValues {
    Color labelColor = Color::white();
    Color expBarColor = Color::fromBytes(80, 200, 255);
    const char* coinsPlaceholder = "0";
    const char* gemsPlaceholder = "0";
};

Text* label(const char* name, Transform& parent, const char* initial, Color color) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent);
    auto* text = go->addComponent<Text>();
    text->text = initial;
    text->color = color;
    return text;
}

void buildGarages() {
    const GaragesValues values;
    GameObject::create("LevelLine")->addComponent<LevelLine>();

    GameObject* canvas = GameObject::create("MenuCanvas");
    auto* levelUi = canvas->addComponent<levelLineUI>();
    levelUi->lvlN = label("LevelNumber", canvas->transform(), "1", values.labelColor);
    GameObject* bar = GameObject::create("ExpBar");
    bar->transform().setParent(&canvas->transform());
    auto* fill = bar->addComponent<UiImage>();
    fill->filled = true;
    fill->color = values.expBarColor;
    levelUi->img = fill;

    auto* coins = canvas->addComponent<PlayerCoins>();
    coins->text = label("CoinsText", canvas->transform(), values.coinsPlaceholder, values.labelColor);
    auto* gems = canvas->addComponent<PlayerCoins>();
    gems->isGems = true;
    gems->text = label("GemsText", canvas->transform(), values.gemsPlaceholder, values.labelColor);

    GameObject* music = GameObject::create("MenuMusic");
    music->addComponent<AudioSource>();
    music->addComponent<MusicOn>();

    GameObject* effects = GameObject::create("sfxPlay");
    effects->addComponent<AudioSource>();
    effects->addComponent<sfxPlay>();
}
}  // namespace

void registerGaragesScene() { SceneManager::registerScene(kGaragesScene, "Garages", buildGarages); }

}  // namespace skid::content
